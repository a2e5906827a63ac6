// save_notices.cpp: one sentence for the cause, one for what became of the file.
#include "game/save_notices.h"

namespace {

using Quorvane::UserData::SaveFileFault;
using Quorvane::UserData::UnreadableSaveFile;

// Builds the player's notice from fragments: a subject, the cause of the first file's fault, the
// outcome, and where that file went. The helpers' sentence parts begin with a space and are joined
// as they stand, so their order in UnreadableSaveNotice makes the grammar. Entries after the first
// matter only as a sign that the backup failed too.
const char* Cause(SaveFileFault fault)
{
    switch (fault) {
        case SaveFileFault::NoPermission: return " could not be opened because the game is not allowed to read it";
        case SaveFileFault::NotAFile:
            return " could not be read because it is not a file but a folder or a special entry";
        case SaveFileFault::ReadError: return " could not be read because the device reported a read error";
        // Damaged leaves the switch for the return below, which also gives a value outside the
        // enum a wording.
        case SaveFileFault::Damaged: break;
    }
    return " is damaged and could not be read";
}

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so a bare name comes back
// whole.
std::string FileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

std::string WhereItWent(const UnreadableSaveFile& file)
{
    if (!file.keptAs) return " It could not be moved aside (the data folder may be read-only) and was left as it is.";
    const std::string name = FileName(*file.keptAs);
    switch (file.fault) {
        case SaveFileFault::Damaged: return " The damaged file was kept as " + name + ".";
        case SaveFileFault::NotAFile: return " It was moved aside as " + name + ".";
        // NoPermission and ReadError land here: the file itself may be intact, so it is not called
        // damaged.
        default: return " The file was kept as " + name + ".";
    }
}

}  // namespace

std::string UnreadableSaveNotice(const std::vector<UnreadableSaveFile>& unreadable, bool restoredFromBackup)
{
    if (unreadable.empty()) return {};
    const UnreadableSaveFile& first = unreadable.front();
    std::string notice = restoredFromBackup ? "Your last save" : "Your saved game";
    notice += Cause(first.fault);
    if (restoredFromBackup) {
        notice += ", so the save before it was restored.";
    } else {
        if (unreadable.size() > 1) notice += ", and neither could its backup";
        notice += ", so the game starts afresh.";
    }
    return notice + WhereItWent(first);
}
