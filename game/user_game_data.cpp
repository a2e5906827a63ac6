// user_game_data.cpp: the JSON form of the saved game and the file handling behind the store.
#include "game/user_game_data.h"

#include <cstdint>
#include <exception>
#include <limits>

#include <nlohmann/json.hpp>

#include "host/json_nesting.h"
#include "model/puzzle_string.h"

namespace {

using Json = nlohmann::ordered_json;

bool ReadInt(const Json& value, int& out)
{
    int64_t wide = 0;
    if (value.is_number_unsigned()) {
        const auto u = value.get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<int>::max())) return false;
        wide = int64_t(u);
    } else if (value.is_number_integer()) {
        wide = value.get<int64_t>();
    } else {
        return false;
    }
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return false;
    out = int(wide);
    return true;
}

// Each reader leaves `out` alone when the member is absent and refuses a member of the wrong type.
bool ReadMember(const Json& object, const char* name, int& out)
{
    const auto it = object.find(name);
    return it == object.end() || ReadInt(*it, out);
}

bool ReadMember(const Json& object, const char* name, bool& out)
{
    const auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

bool ReadMember(const Json& object, const char* name, std::string& out)
{
    const auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool ReadMember(const Json& object, const char* name, std::vector<int>& out)
{
    const auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_array()) return false;
    std::vector<int> values;
    values.reserve(it->size());
    for (const Json& element : *it) {
        int value = 0;
        if (!ReadInt(element, value)) return false;
        values.push_back(value);
    }
    out = std::move(values);
    return true;
}

}  // namespace

std::string WriteGameDataText(const SerializablePuzzleGameData& data)
{
    Json object = Json::object();
    object["currentPuzzleDifficulty"] = data.currentPuzzleDifficulty;
    object["currentPuzzle"] = data.currentPuzzle;
    object["isPuzzleComplete"] = data.isPuzzleComplete;
    object["isFirstPlay"] = data.isFirstPlay;
    object["puzzleString"] = data.puzzleString;
    object["numberOfPlays"] = data.numberOfPlays;
    object["alreadyPlayedList"] = data.alreadyPlayedList;
    return object.dump();
}

bool HoldsReadablePuzzle(const SerializablePuzzleGameData& data)
{
    const puzzle_string::ReadResult read = puzzle_string::Read(data.puzzleString);
    return read.ok && !read.tooShortToRead;
}

bool HoldsAGame(const SerializablePuzzleGameData& data)
{
    return data.currentPuzzle >= -1 && HoldsReadablePuzzle(data);
}

bool ReadGameDataText(const std::string& text, SerializablePuzzleGameData& data)
{
    if (!host::JsonNestingWithin(text, host::kMaxDataFileNesting)) return false;
    const Json object = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (object.is_discarded() || !object.is_object()) return false;
    return ReadMember(object, "currentPuzzleDifficulty", data.currentPuzzleDifficulty) &&
           ReadMember(object, "currentPuzzle", data.currentPuzzle) &&
           ReadMember(object, "isPuzzleComplete", data.isPuzzleComplete) &&
           ReadMember(object, "isFirstPlay", data.isFirstPlay) &&
           ReadMember(object, "puzzleString", data.puzzleString) &&
           ReadMember(object, "numberOfPlays", data.numberOfPlays) &&
           ReadMember(object, "alreadyPlayedList", data.alreadyPlayedList);
}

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
    FileLoadReport report;
    // The backup is the save before the last one, kept by every write; it serves when the file itself is
    // gone (set aside at an earlier start) or cannot be used now.
    const std::string candidates[] = {path, path + ".bak"};
    for (const std::string& candidate : candidates) {
        const host::FileText file = host::ReadTextFileOrProblem(candidate);
        if (file.problem == host::ReadProblem::Missing) continue;
        // Every file of the store is JSON; one nested past any the game writes is refused before a parser
        // recurses into it.
        if (file.text && host::JsonNestingWithin(*file.text, host::kMaxDataFileNesting) && decode(*file.text)) {
            report.loaded = true;
            report.fromBackup = candidate != path;
            return report;
        }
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
    const bool keepable = previous.text && host::JsonNestingWithin(*previous.text, host::kMaxDataFileNesting) &&
                          worthKeeping(*previous.text);
    if (previous.problem != host::ReadProblem::Missing && !keepable) {
        host::MoveFileAside(path, "unreadable");
        keepBackup = false;
    }
    const host::WriteResult written = host::WriteFileAtomically(path, text, keepBackup);
    return {written.ok, written.error};
}

}  // namespace Quorvane::UserData::detail
