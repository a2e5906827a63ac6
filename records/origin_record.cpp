// origin_record.cpp: the side file's JSON and the check that it belongs to the saved cube.
#include "records/origin_record.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "model/puzzle_string.h"
#include "records/json_member.h"

using json_member::Json;
using json_member::Read;

// An unreadable puzzle gives the empty text, which SavedGameOrigin never takes as a match.
std::string SolutionFingerprint(const std::string& puzzleString)
{
    const puzzle_string::ReadResult read = puzzle_string::Read(puzzleString);
    if (!read.ok || read.tooShortToRead) return {};
    std::uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a over the solution digits
    for (const auto& cell : read.cells) {
        // Mixing in the digit before multiplying makes the result depend on the order of the cells
        // as well as their values.
        hash ^= static_cast<std::uint64_t>(cell.solvedValue);
        hash *= 0x100000001b3ull;
    }
    // Sixteen zero-padded hex digits and the terminator.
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
    // Left out when empty; on reading, a missing member keeps the empty default, so the round trip
    // still compares equal.
    if (!record.forSave.empty()) object["forSave"] = record.forSave;
    return object.dump();
}

bool ReadOriginRecordText(const std::string& text, PuzzleOriginRecord& record)
{
    const auto object = json_member::ParseObject(text);
    if (!object) return false;
    // Filled aside and moved over only once every member has read, so a failure halfway leaves the
    // caller's record as it was.
    PuzzleOriginRecord read;
    if (!Read(*object, "savedLink", read.savedLink) || !Read(*object, "savedSolution", read.savedSolution) ||
        !Read(*object, "played", read.played) || !Read(*object, "solved", read.solved) ||
        !Read(*object, "forSave", read.forSave))
        return false;
    record = std::move(read);
    return true;
}

std::optional<origin::PuzzleOrigin> SavedGameOrigin(const PuzzleOriginRecord& side,
                                                    const SerializablePuzzleGameData& saved)
{
    // The empty checks matter: an unreadable saved cube also has an empty fingerprint, which would
    // otherwise equal an empty savedSolution.
    if (!side.savedLink.empty() && !side.savedSolution.empty() &&
        side.savedSolution == SolutionFingerprint(saved.puzzleString)) {
        const origin::LinkReading link = origin::ReadLink(side.savedLink);
        // A link that does not read, or that names a library puzzle, falls through to the number
        // in the saved record.
        if (link.status == origin::LinkReading::Status::Good &&
            link.origin.kind != origin::PuzzleOrigin::Kind::Library)
            return link.origin;
    }
    if (saved.currentPuzzle < 0) return std::nullopt;
    return origin::LibraryOrigin(saved.currentPuzzle, saved.currentPuzzleDifficulty);
}

void Remember(std::vector<std::string>& list, const std::string& link)
{
    // A repeated link keeps its old place, so entries age from when they were first added.
    if (Contains(list, link)) return;
    list.push_back(link);
    // Drops from the front, where the oldest are: 1001 entries lose one, and a longer list read
    // from a file is cut to the cap at once.
    if (list.size() > kMaxRememberedPuzzles)
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() - kMaxRememberedPuzzles));
}

bool Contains(const std::vector<std::string>& list, const std::string& link)
{
    return std::find(list.begin(), list.end(), link) != list.end();
}
