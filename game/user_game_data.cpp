// user_game_data.cpp: the file handling behind the store.
#include "game/user_game_data.h"

#include <exception>
#include "records/json_nesting.h"

namespace Quorvane::UserData::detail {

std::string DataFilePath(const std::string& filename) { return host::DataFolder() + "/" + filename; }

namespace {

SaveFileFault FaultOf(host::ReadProblem problem)
{
    switch (problem) {
        case host::ReadProblem::NoPermission: return SaveFileFault::NoPermission;
        case host::ReadProblem::NotAFile: return SaveFileFault::NotAFile;
        case host::ReadProblem::ReadError: return SaveFileFault::ReadError;
        default: return SaveFileFault::Damaged;  // read, but refused
    }
}

}  // namespace

FileLoadReport LoadFirstReadable(const std::string& path, const std::function<bool(const std::string&)>& decode)
{
    return LoadFirstUsable(path, [&decode](const std::string& text) {
        return decode(text) ? FileVerdict::Use : FileVerdict::Damaged;
    });
}

FileLoadReport LoadFirstUsable(const std::string& path, const std::function<FileVerdict(const std::string&)>& judge)
{
    FileLoadReport report;
    // The backup is the save before the last one, kept by every write; it serves when the file itself is
    // gone (set aside at an earlier start) or cannot be used now.
    const std::string candidates[] = {path, path + ".bak"};
    for (const std::string& candidate : candidates) {
        const host::FileText file = host::ReadTextFileOrProblem(candidate);
        if (file.problem == host::ReadProblem::Missing) continue;
        // Every file of the store is JSON; one nested past any the game writes is refused before a parser
        // recurses into it.
        const FileVerdict verdict =
            file.text && json_member::JsonNestingWithin(*file.text, json_member::kMaxDataFileNesting)
                ? judge(*file.text)
                : FileVerdict::Damaged;
        if (verdict == FileVerdict::Use) {
            report.loaded = true;
            report.fromBackup = candidate != path;
            return report;
        }
        // A sound file of another save stays where it is: the next save replaces it.
        if (verdict == FileVerdict::Stale) continue;
        // Never deleted and never left where the next save would replace it, when it can be moved at all.
        UnreadableSaveFile unreadable{candidate, FaultOf(file.problem), host::MoveFileAside(candidate, "unreadable")};
        if (unreadable.keptAs) report.setAside.push_back(*unreadable.keptAs);
        report.unreadable.push_back(std::move(unreadable));
    }
    return report;
}

SaveResult SaveText(const std::string& path, const std::function<std::string()>& encode,
                    const std::function<bool(const std::string&)>& worthKeeping)
{
    return SaveTextJudged(path, encode, [&worthKeeping](const std::string& text) {
        return worthKeeping(text) ? FileVerdict::Use : FileVerdict::Damaged;
    });
}

SaveResult SaveTextJudged(const std::string& path, const std::function<std::string()>& encode,
                          const std::function<FileVerdict(const std::string&)>& judge)
{
    std::string text;
    try {
        text = encode();
    } catch (const std::exception& e) {
        return {false, std::string("the saved game could not be encoded: ") + e.what()};
    }
    // What is in place becomes the backup only when it is a save worth going back to; anything else is
    // kept aside, and the backup keeps the last good save.
    const host::FileText previous = host::ReadTextFileOrProblem(path);
    bool keepBackup = true;
    const FileVerdict verdict =
        previous.text && json_member::JsonNestingWithin(*previous.text, json_member::kMaxDataFileNesting)
            ? judge(*previous.text)
            : FileVerdict::Damaged;
    if (previous.problem != host::ReadProblem::Missing && verdict == FileVerdict::Damaged) {
        host::MoveFileAside(path, "unreadable");
        keepBackup = false;
    }
    if (verdict == FileVerdict::Stale) keepBackup = false;
    const host::WriteResult written = host::WriteFileAtomically(path, text, keepBackup);
    return {written.ok, written.error};
}

}  // namespace Quorvane::UserData::detail
