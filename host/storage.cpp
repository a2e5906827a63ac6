// storage.cpp: POSIX file handling for the data folder (the browser's in-memory file system is POSIX too).
#include "host/storage.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace host {
namespace {

std::string& Folder()
{
    static std::string folder = "data";  // until the entry point names the application's folder
    return folder;
}

std::function<void()>& AfterWrite()
{
    static std::function<void()> hook;
    return hook;
}

// Creates every missing folder of `path`; false with errno telling why.
bool MakeFolders(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (!error) return true;
    errno = error.value();
    return false;
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// Creates `path` new, writes `text` and syncs it; false on any failure, with errno telling why. What is at
// the name is unlinked first (a link goes, not what it points to; a folder stays and the write fails), and
// the file is opened exclusively without following links, so nothing put there can redirect the write.
bool WriteSynced(const std::string& path, const std::string& text)
{
    unlink(path.c_str());
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, text) && fsync(fd) == 0;
    int reason = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        reason = errno;
    }
    if (!ok) {
        unlink(path.c_str());
        errno = reason;
    }
    return ok;
}

// Renames `from` to `to` only when nothing is at `to`; where the system cannot promise that in one step,
// the caller's look just before must do. Only the name moves: a folder, a FIFO or a link keeps its
// contents and its target.
bool RenameWithoutReplacing(const std::string& from, const std::string& to)
{
#if defined(RENAME_NOREPLACE)
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;  // else the file system lacks it
#endif
    return rename(from.c_str(), to.c_str()) == 0;
}

void SyncFolder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

void SetDataFolder(std::string folder) { Folder() = std::move(folder); }
const std::string& DataFolder() { return Folder(); }

bool FileExists(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> ReadTextFile(const std::string& path)
{
    return ReadTextFileOrProblem(path, kMaxAnyFileBytes).text;
}

FileText ReadTextFileOrProblem(const std::string& path, std::size_t maxBytes)
{
    // Only a regular file is opened at all: opening a device or a FIFO can block or act on the device.
    struct stat named {};
    if (stat(path.c_str(), &named) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {std::nullopt, ReadProblem::Missing};
        if (errno == EACCES || errno == EPERM) return {std::nullopt, ReadProblem::NoPermission};
        return {std::nullopt, ReadProblem::ReadError};
    }
    if (!S_ISREG(named.st_mode)) return {std::nullopt, ReadProblem::NotAFile};
    if (std::uintmax_t(named.st_size) > maxBytes) return {std::nullopt, ReadProblem::TooLarge};
    // Opened without blocking so that a FIFO swapped in since answers at once, and checked again on the
    // open descriptor so that nothing can be swapped in between.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {std::nullopt, ReadProblem::Missing};
        if (errno == EACCES || errno == EPERM) return {std::nullopt, ReadProblem::NoPermission};
        return {std::nullopt, ReadProblem::ReadError};
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return {std::nullopt, ReadProblem::NotAFile};
    }
    if (std::uintmax_t(st.st_size) > maxBytes) {
        close(fd);
        return {std::nullopt, ReadProblem::TooLarge};
    }
    // One read of the size the file has (small reads are slow in the browser's file system); a file that
    // grows meanwhile is read on only until it passes the limit.
    std::string text(size_t(st.st_size), '\0');
    size_t done = 0;
    for (;;) {
        if (done == text.size()) {
            if (text.size() > maxBytes) break;
            text.resize(std::min(maxBytes + 1, text.size() + 16384));
        }
        const ssize_t n = read(fd, text.data() + done, text.size() - done);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            close(fd);
            return {std::nullopt, ReadProblem::ReadError};
        }
        done += size_t(n);
    }
    close(fd);
    if (done > maxBytes) return {std::nullopt, ReadProblem::TooLarge};
    text.resize(done);
    return {std::move(text), ReadProblem::None};
}

WriteResult WriteFileAtomically(const std::string& path, const std::string& text, bool keepBackup)
{
    const std::string folder = FolderOf(path);
    if (!MakeFolders(folder)) return {false, std::string("cannot create the folder: ") + std::strerror(errno)};
    const std::string temp = path + ".tmp";
    if (!WriteSynced(temp, text)) return {false, std::string("cannot write the file: ") + std::strerror(errno)};
    // Keep the previous content as the backup: a hard link costs no copy and leaves `path` in place until
    // the rename; where links are not supported it is copied. The new backup is completed under a temporary
    // name and renamed over the old one, so a crash never leaves a partial backup. Only a regular file is
    // linked: a link at `path` would make the backup a link too, so what it points to is copied instead.
    struct stat previous {};
    const bool inPlace = lstat(path.c_str(), &previous) == 0;
    if (keepBackup && inPlace && (S_ISREG(previous.st_mode) || S_ISLNK(previous.st_mode))) {
        const std::string backup = path + ".bak";
        const std::string backupTemp = backup + ".tmp";
        unlink(backupTemp.c_str());
        bool staged = S_ISREG(previous.st_mode) && link(path.c_str(), backupTemp.c_str()) == 0;
        if (!staged) {
            const auto text = ReadTextFileOrProblem(path, kMaxAnyFileBytes).text;
            staged = text && WriteSynced(backupTemp, *text);
        }
        if (staged) rename(backupTemp.c_str(), backup.c_str());
    }
    if (rename(temp.c_str(), path.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        unlink(temp.c_str());
        return {false, "cannot replace the file: " + reason};
    }
    SyncFolder(folder);
    if (AfterWrite()) AfterWrite()();
    return {true, {}};
}

std::optional<std::string> MoveFileAside(const std::string& path, const std::string& reason)
{
    for (int n = 0; n < 1000; ++n) {
        std::string target = path;
        target.append(".").append(reason);
        if (n > 0) target.append("-").append(std::to_string(n));
        struct stat taken {};
        if (lstat(target.c_str(), &taken) == 0) continue;
        if (!RenameWithoutReplacing(path, target)) {
            if (errno == EEXIST) continue;  // taken since the look: never replaced
            return std::nullopt;
        }
        SyncFolder(FolderOf(path));
        return target;
    }
    return std::nullopt;
}

void SetAfterWriteHook(std::function<void()> hook) { AfterWrite() = std::move(hook); }

}  // namespace host
