// storage.cpp: POSIX file handling for the data folder (the browser's in-memory file system is POSIX too).
#include "host/storage.h"

#include <cerrno>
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

// Writes `text` to `path` and syncs it; false on any failure, with errno telling why.
bool WriteSynced(const std::string& path, const std::string& text)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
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

// One read of the whole file: a stream copy goes character by character, which is slow in the browser.
std::optional<std::string> ReadTextFile(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    std::string text;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        if (size > 0) text.resize(size_t(size));
        std::rewind(file);
    }
    const size_t read = text.empty() ? 0 : std::fread(text.data(), 1, text.size(), file);
    const bool failed = std::ferror(file) != 0 || read != text.size();
    std::fclose(file);
    if (failed) return std::nullopt;
    return text;
}

FileText ReadTextFileOrProblem(const std::string& path)
{
    // Opened without blocking so that a FIFO in the file's place answers at once; checked as a regular
    // file on the open descriptor so that nothing can be swapped in between.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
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
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            close(fd);
            return {std::nullopt, ReadProblem::ReadError};
        }
        text.append(buffer, size_t(n));
    }
    close(fd);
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
    // name and renamed over the old one, so a crash never leaves a partial backup.
    if (keepBackup && FileExists(path)) {
        const std::string backup = path + ".bak";
        const std::string backupTemp = backup + ".tmp";
        unlink(backupTemp.c_str());
        bool staged = link(path.c_str(), backupTemp.c_str()) == 0;
        if (!staged) {
            const auto previous = ReadTextFile(path);
            staged = previous && WriteSynced(backupTemp, *previous);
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
        if (rename(path.c_str(), target.c_str()) != 0) return std::nullopt;
        SyncFolder(FolderOf(path));
        return target;
    }
    return std::nullopt;
}

void SetAfterWriteHook(std::function<void()> hook) { AfterWrite() = std::move(hook); }

}  // namespace host
