// user_game_data.h: the store that keeps each record as one JSON file in the data folder, crash-safe
// and with a backup of the save before.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/storage.h"
#include "records/saved_game.h"

// Whether a record read from the file in place is worth keeping as the backup: any record that reads,
// and for the saved game only one that holds a game.
template <typename Record>
bool WorthKeepingAsBackup(const Record&)
{
    return true;
}
inline bool WorthKeepingAsBackup(const SerializablePuzzleGameData& data) { return HoldsAGame(data); }

namespace Quorvane::UserData {

using ::SerializablePuzzleGameData;

struct SaveResult {
    bool ok = false;
    std::string reason;  // why the save failed, short enough for a message box; empty when ok
};

// Why a saved-game file that is there could not be used.
enum class SaveFileFault {
    Damaged,       // read, but not a record the game can use
    NoPermission,  // the game may not read it
    NotAFile,      // a folder, a FIFO or another entry in the file's place
    ReadError,     // the system failed to read it
};

struct UnreadableSaveFile {
    std::string path;
    SaveFileFault fault = SaveFileFault::Damaged;
    std::optional<std::string> keptAs;  // its new path; none when it could not be moved and is still at `path`
};

template <typename Record>
struct LoadResult {
    std::optional<Record> record;  // none: there is no saved game
    bool fromBackup = false;       // the file itself was missing or unreadable and its backup served
    // Files that exist but could not be read, moved out of the way (their new paths) and kept for inspection.
    std::vector<std::string> setAside;
    // Every file that was there but could not be used, the saved file before its backup, with the cause.
    std::vector<UnreadableSaveFile> unreadable;
};

// What a reader makes of a file's text: the record to use, one that reads but belongs to another save
// (left where it is, not believed), or a damaged file (set aside and told).
enum class FileVerdict { Use, Stale, Damaged };

namespace detail {

struct FileLoadReport {
    bool loaded = false;
    bool fromBackup = false;
    std::vector<std::string> setAside;
    std::vector<UnreadableSaveFile> unreadable;
};

// Offers the text of `path`, then of its backup, to `decode` until one is accepted; moves every entry that
// is there but is refused (or cannot be read) aside.
FileLoadReport LoadFirstReadable(const std::string& path, const std::function<bool(const std::string&)>& decode);
// As above, but a text the judge calls stale is passed over and left in place.
FileLoadReport LoadFirstUsable(const std::string& path, const std::function<FileVerdict(const std::string&)>& judge);

// Writes the encoded text over `path`. The file in place becomes the backup only when `worthKeeping`
// accepts its text; anything else there is moved aside first, so that the backup stays as it was.
SaveResult SaveText(const std::string& path, const std::function<std::string()>& encode,
                    const std::function<bool(const std::string&)>& worthKeeping);
// As above, judging the file in place: Use makes it the backup, Stale overwrites it and leaves the backup
// as it was, Damaged moves it aside first.
SaveResult SaveTextJudged(const std::string& path, const std::function<std::string()>& encode,
                          const std::function<FileVerdict(const std::string&)>& judge);

std::string DataFilePath(const std::string& filename);

}  // namespace detail

// The store for a record type that provides WriteGameDataText, ReadGameDataText and HoldsReadablePuzzle.
// Saves replace the whole file without ever leaving it truncated and keep the previous save as a backup
// when it holds a readable puzzle; loading falls back to that backup and never stops on a damaged file.
template <typename Record>
class UserGameData {
public:
    UserGameData() = delete;

    // `usable`, when given, must also accept the record; a record it refuses counts as damaged.
    static LoadResult<Record> LoadGameData(const std::string& filename,
                                           const std::function<bool(const Record&)>& usable = nullptr)
    {
        std::optional<Record> loaded;
        detail::FileLoadReport report =
            detail::LoadFirstReadable(GetGameDataFilePath(filename), [&loaded, &usable](const std::string& text) {
                Record candidate;
                if (!ReadGameDataText(text, candidate)) return false;
                if (usable && !usable(candidate)) return false;
                loaded = std::move(candidate);
                return true;
            });
        return {report.loaded ? std::move(loaded) : std::nullopt, report.fromBackup, std::move(report.setAside),
                std::move(report.unreadable)};
    }

    static SaveResult SaveGameData(const std::string& filename, const Record& gameData)
    {
        return detail::SaveText(
            GetGameDataFilePath(filename), [&gameData] { return WriteGameDataText(gameData); },
            [](const std::string& text) {
                Record previous;
                return ReadGameDataText(text, previous) && WorthKeepingAsBackup(previous);
            });
    }

    // A file beside the saved game, believed only with the saved record it was written for: the file or
    // its backup whose record `belongs` accepts. One that reads but belongs to another save is left alone;
    // a damaged one is set aside and reported as by LoadGameData.
    static LoadResult<Record> LoadBelonging(const std::string& filename, const std::function<bool(const Record&)>& belongs)
    {
        std::optional<Record> loaded;
        detail::FileLoadReport report =
            detail::LoadFirstUsable(GetGameDataFilePath(filename), [&loaded, &belongs](const std::string& text) {
                Record candidate;
                if (!ReadGameDataText(text, candidate)) return FileVerdict::Damaged;
                if (!belongs(candidate)) return FileVerdict::Stale;
                loaded = std::move(candidate);
                return FileVerdict::Use;
            });
        return {report.loaded ? std::move(loaded) : std::nullopt, report.fromBackup, std::move(report.setAside),
                std::move(report.unreadable)};
    }

    // Writes a file beside the saved game. The file in place becomes the backup only when `belongs`
    // accepts it (it is the one for the saved record on disk now), so that the backup always describes a
    // record that is on disk, whatever crash comes before the record itself is written.
    static SaveResult SaveBeside(const std::string& filename, const Record& gameData,
                                 const std::function<bool(const Record&)>& belongs)
    {
        return detail::SaveTextJudged(
            GetGameDataFilePath(filename), [&gameData] { return WriteGameDataText(gameData); },
            [&belongs](const std::string& text) {
                Record previous;
                if (!ReadGameDataText(text, previous)) return FileVerdict::Damaged;
                return belongs(previous) ? FileVerdict::Use : FileVerdict::Stale;
            });
    }

private:
    static std::string GetGameDataFilePath(const std::string& filename) { return detail::DataFilePath(filename); }
};

}  // namespace Quorvane::UserData
