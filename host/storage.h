// storage.h: the application's persistent data folder, with whole-file reads and crash-safe writes.
#pragma once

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

bool FileExists(const std::string& path);
// The whole file, bytes as they are; none when it cannot be read.
std::optional<std::string> ReadTextFile(const std::string& path);

// Why a file's text could not be had.
enum class ReadProblem {
    None,
    Missing,       // nothing at the path
    NotAFile,      // a folder, a FIFO or another entry that is not a regular file
    NoPermission,  // the file is there but may not be read
    ReadError,     // the system failed to read it
};

struct FileText {
    std::optional<std::string> text;  // the whole file; none when there is a problem
    ReadProblem problem = ReadProblem::None;
};

// Reads a whole regular file, saying why when it cannot. Never blocks on a FIFO.
FileText ReadTextFileOrProblem(const std::string& path);

struct WriteResult {
    bool ok = false;
    std::string error;  // a short reason for the player's message when the write failed
};

// Replaces the file's whole content so that a crash at any moment leaves either the old or the new
// content: a temporary file in the same folder, flushed and synced, renamed over the old one, then the
// folder synced. The previous content is kept as `path` + ".bak" unless `keepBackup` is false, which
// leaves the backup as it was. A failed write leaves `path` as it was.
WriteResult WriteFileAtomically(const std::string& path, const std::string& text, bool keepBackup = true);

// Moves a file (or any other entry) that cannot be used out of the way without destroying it, to a name
// that nothing holds yet; returns the new path, none when it could not be moved.
std::optional<std::string> MoveFileAside(const std::string& path, const std::string& reason);

// Run after every successful write (the browser persists its file system there).
void SetAfterWriteHook(std::function<void()> hook);

}  // namespace host
