// origin_store.cpp: the side file's JSON and the check that it belongs to the saved cube.
#include "game/origin_store.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "host/json_nesting.h"
#include "host/storage.h"
#include "model/puzzle_string.h"

namespace {

using Json = nlohmann::ordered_json;

bool ReadStringList(const Json& object, const char* name, std::vector<std::string>& out)
{
    const auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_array()) return false;
    std::vector<std::string> values;
    for (const Json& element : *it) {
        if (!element.is_string()) return false;
        values.push_back(element.get<std::string>());
    }
    out = std::move(values);
    return true;
}

bool ReadString(const Json& object, const char* name, std::string& out)
{
    const auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

std::string PathOf(const char* filename) { return host::DataFolder() + "/" + filename; }

}  // namespace

std::string SolutionFingerprint(const std::string& puzzleString)
{
    const puzzle_string::ReadResult read = puzzle_string::Read(puzzleString);
    if (!read.ok || read.tooShortToRead) return {};
    std::uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a over the solution digits
    for (const auto& cell : read.cells) {
        hash ^= static_cast<std::uint64_t>(cell.solvedValue);
        hash *= 0x100000001b3ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string WriteOriginRecordText(const PuzzleOriginRecord& record)
{
    Json object = Json::object();
    object["savedLink"] = record.savedLink;
    object["savedSolution"] = record.savedSolution;
    object["played"] = record.played;
    object["solved"] = record.solved;
    return object.dump();
}

bool ReadOriginRecordText(const std::string& text, PuzzleOriginRecord& record)
{
    if (!host::JsonNestingWithin(text, host::kMaxDataFileNesting)) return false;
    const Json object = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (object.is_discarded() || !object.is_object()) return false;
    PuzzleOriginRecord read;
    if (!ReadString(object, "savedLink", read.savedLink) || !ReadString(object, "savedSolution", read.savedSolution) ||
        !ReadStringList(object, "played", read.played) || !ReadStringList(object, "solved", read.solved))
        return false;
    record = std::move(read);
    return true;
}

PuzzleOriginRecord LoadOriginRecord()
{
    PuzzleOriginRecord record;
    // Read with the data folder's size limit and never from a FIFO or a device, so that whatever is at the
    // name costs the start no time.
    const host::FileText file = host::ReadTextFileOrProblem(PathOf(FILENAME_PUZZLEORIGIN));
    if (file.text) ReadOriginRecordText(*file.text, record);
    return record;
}

bool SaveOriginRecord(const PuzzleOriginRecord& record)
{
    return host::WriteFileAtomically(PathOf(FILENAME_PUZZLEORIGIN), WriteOriginRecordText(record), false).ok;
}

std::optional<origin::PuzzleOrigin> SavedGameOrigin(const PuzzleOriginRecord& side,
                                                    const SerializablePuzzleGameData& saved)
{
    if (!side.savedLink.empty() && !side.savedSolution.empty() &&
        side.savedSolution == SolutionFingerprint(saved.puzzleString)) {
        const origin::LinkReading link = origin::ReadLink(side.savedLink);
        if (link.status == origin::LinkReading::Status::Good &&
            link.origin.kind != origin::PuzzleOrigin::Kind::Library)
            return link.origin;
    }
    if (saved.currentPuzzle < 0) return std::nullopt;
    return origin::LibraryOrigin(saved.currentPuzzle, saved.currentPuzzleDifficulty);
}

void Remember(std::vector<std::string>& list, const std::string& link)
{
    if (Contains(list, link)) return;
    list.push_back(link);
    if (list.size() > kMaxRememberedPuzzles)
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() - kMaxRememberedPuzzles));
}

bool Contains(const std::vector<std::string>& list, const std::string& link)
{
    return std::find(list.begin(), list.end(), link) != list.end();
}
