// origin_store.cpp: reading and writing the origin record's file.
#include "game/origin_store.h"

namespace {

using Store = Quorvane::UserData::UserGameData<PuzzleOriginRecord>;

bool Belongs(const PuzzleOriginRecord& record, const std::string& fingerprint)
{
    // A record with no tag fits whatever save is on disk; against an empty fingerprint, only such
    // an untagged record belongs.
    return record.forSave.empty() || record.forSave == fingerprint;
}

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so a bare name comes back
// whole.
std::string FileNameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

}  // namespace

OriginLoad LoadOriginRecord(const std::string& savedFingerprint)
{
    OriginLoad result;
    auto loaded = Store::LoadBelonging(FILENAME_PUZZLEORIGIN, [&savedFingerprint](const PuzzleOriginRecord& r) {
        return Belongs(r, savedFingerprint);
    });
    if (loaded.record) {
        result.record = std::move(*loaded.record);
    } else {
        // Written for another save (a crash came between this file and the record): its lists still hold.
        auto other = Store::LoadGameData(FILENAME_PUZZLEORIGIN);
        if (other.record) {
            result.record = std::move(*other.record);
            // The link and solution describe the other save's puzzle, so they are emptied before
            // the caller can pair them with this one. If this second load gives nothing either,
            // the result keeps its default record.
            result.record.savedLink.clear();
            result.record.savedSolution.clear();
        }
        // Appended behind the first load's files, so the notice below, which names only the front
        // entry, prefers those.
        loaded.setAside.insert(loaded.setAside.end(), other.setAside.begin(), other.setAside.end());
    }
    if (!loaded.setAside.empty()) {
        const std::string kept = FileNameOf(loaded.setAside.front());
        result.notice = loaded.fromBackup
                            ? "The record of your daily and new puzzles could not be read, so the copy before the "
                              "last save was restored (the damaged file was kept as " + kept + ")."
                            : "The record of your daily and new puzzles could not be read and starts afresh (the "
                              "damaged file was kept as " + kept + ").";
    }
    return result;
}

// The record goes to the store unchanged, so the caller must have set its forSave beforehand.
Quorvane::UserData::SaveResult SaveOriginRecord(const PuzzleOriginRecord& record, const std::string& onDiskFingerprint)
{
    return Store::SaveBeside(FILENAME_PUZZLEORIGIN, record, [&onDiskFingerprint](const PuzzleOriginRecord& r) {
        return Belongs(r, onDiskFingerprint);
    });
}
