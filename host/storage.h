// storage.h: the application's persistent data folder, with whole-file reads and crash-safe writes.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace host {

// The entry point sets it once at start, usually to PlatformDataFolder; tests and tools point it
// elsewhere. Until then it is "data" under the working directory.
void SetDataFolder(std::string folder);
const std::string& DataFolder();

// Where the platform keeps the data of the application named `applicationName` (a folder name): on the
// desktop $XDG_DATA_HOME/<name>, else ~/.local/share/<name>; in the browser its IndexedDB-backed folder.
// Each windowed back end defines it (host/desktop, host/web).
std::string PlatformDataFolder(const std::string& applicationName);

// The largest file of the data folder that is read: the saved game and the files beside it are a few
// kilobytes, so anything near this is damaged, and refusing it costs no time at start-up.
inline constexpr std::size_t kMaxDataFileBytes = std::size_t(8) << 20;
// The largest file read at all (the puzzle library, fonts, the scene data are a few megabytes).
inline constexpr std::size_t kMaxAnyFileBytes = std::size_t(256) << 20;

// True when a regular file is at the path (a link to one counts).
bool FileExists(const std::string& path);
// The whole file, bytes as they are; none when it cannot be read, is not a regular file or is larger
// than kMaxAnyFileBytes. Never blocks on a FIFO or a device.
std::optional<std::string> ReadTextFile(const std::string& path);

// Why a file's text could not be had.
enum class ReadProblem {
    None,
    Missing,       // nothing at the path
    NotAFile,      // a folder, a FIFO or another entry that is not a regular file
    NoPermission,  // the file is there but may not be read
    ReadError,     // the system failed to read it
    TooLarge,      // a regular file larger than the reader accepts
};

struct FileText {
    std::optional<std::string> text;  // the whole file; none when there is a problem
    ReadProblem problem = ReadProblem::None;
};

// Reads a whole regular file of at most `maxBytes`, saying why when it cannot. Whatever is at the path
// (a FIFO, a device or a link to one, a folder, a huge sparse file), it neither blocks nor reads more than
// `maxBytes` + 1 bytes.
FileText ReadTextFileOrProblem(const std::string& path, std::size_t maxBytes = kMaxDataFileBytes);

struct WriteResult {
    bool ok = false;
    std::string error;  // a short reason for the player's message when the write failed
};

// Replaces the file's whole content so that a crash at any moment leaves either the old or the new
// content: a temporary file in the same folder, flushed and synced, renamed over the old one, then the
// folder synced. The previous content is kept as `path` + ".bak" unless `keepBackup` is false, which
// leaves the backup as it was. A failed write leaves `path` as it was. The temporary files are always
// created new: whatever sits at their names (a link, a file left by a crash) is unlinked, never followed
// or written through, and `path` ends as a regular file even when a link stood there.
WriteResult WriteFileAtomically(const std::string& path, const std::string& text, bool keepBackup = true);

// Moves a file (or any other entry) that cannot be used out of the way without destroying it, to a name
// that nothing holds yet; returns the new path, none when it could not be moved.
std::optional<std::string> MoveFileAside(const std::string& path, const std::string& reason);

// Run after every successful write (the browser persists its file system there).
void SetAfterWriteHook(std::function<void()> hook);

}  // namespace host
