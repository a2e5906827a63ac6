// puzzle_library.cpp: reading the puzzle library resource.
#include "game/puzzle_library.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "host/log.h"
#include "host/resources.h"
#include "host/xml.h"
#include "model/puzzle_string.h"
#include "records/puzzle_origin.h"
#include "solver/human_solver.h"
#include "solver/library_compact.h"

namespace {

LibraryPuzzle Failure(const std::string& logLine, const std::string& reason)
{
    host::LogError(std::string("puzzle library: ") + logLine);
    return {false, {}, reason};
}

// The XML library's puzzle strings with their grades.
struct XmlPuzzles {
    std::vector<std::string> texts;
    std::vector<int> grades;
};

// The puzzle strings of a library text; on failure, the result to hand back.
bool ReadPuzzles(const std::string& libraryText, XmlPuzzles& puzzles, LibraryPuzzle& failure)
{
    auto texts = host::XmlElementTextsWithAttribute(libraryText, "puzzle", "label");
    if (!texts) {
        failure = Failure(std::string(PUZZLE_LIBRARY_RESOURCE) + " is not well-formed XML",
                          "The puzzle library is damaged. Please reinstall the game.");
        return false;
    }
    if (texts->empty()) {
        failure = Failure(std::string(PUZZLE_LIBRARY_RESOURCE) + " holds no puzzle element",
                          "The puzzle library is empty. Please reinstall the game.");
        return false;
    }
    puzzles = {};
    for (host::XmlElementText& e : *texts) {
        puzzles.texts.push_back(std::move(e.text));
        puzzles.grades.push_back(origin::GradeOfName(e.attribute));
    }
    return true;
}

// Callers pass numbers from 0 up; a negative one still lands on a puzzle instead of outside the list.
size_t IndexIn(size_t count, int puzzleNum)
{
    int index = puzzleNum % int(count);
    if (index < 0) index += int(count);
    return size_t(index);
}

LibraryPuzzle Pick(const XmlPuzzles& puzzles, int puzzleNum)
{
    const size_t index = IndexIn(puzzles.texts.size(), puzzleNum);
    return {true, puzzles.texts[index], {}, puzzles.grades[index]};
}

// The compact library's bytes and where each puzzle starts: a puzzle is decoded and its solution found
// again only when it is launched.
struct CompactLibrary {
    std::string data;
    std::vector<std::uint32_t> starts;
};

int GradeOfRating(double rating) { return origin::GradeOfName(puzzle::GradeLabel(rating)); }

LibraryPuzzle Pick(const CompactLibrary& library, int puzzleNum)
{
    const size_t index = IndexIn(library.starts.size(), puzzleNum);
    puzzle::CompactPuzzle compact;
    puzzle::LibraryEntry entry;
    std::string error;
    if (!puzzle::ReadCompactPuzzleAt(library.data, library.starts[size_t(index)], compact, error) ||
        !puzzle::ExpandCompactPuzzle(compact, entry, error)) {
        return Failure(std::string(PUZZLE_COMPACT_LIBRARY_RESOURCE) + " puzzle " + std::to_string(index) + ": " + error,
                       "The puzzle library is damaged. Please reinstall the game.");
    }
    return {true, std::move(entry.text), {}, GradeOfRating(compact.rating)};
}

std::string PartResource(int part) { return puzzle::LibraryPartName(PUZZLE_LIBRARY_RESOURCE, part); }

// Puzzle `puzzleNum` from the library's parts, when the folder has or waits for them; false when the
// parts play no part here. A part is read and decoded when its puzzle is launched.
bool PickFromParts(int puzzleNum, LibraryPuzzle& result)
{
    int index = puzzleNum % PUZZLE_LIBRARY_PUZZLES;
    if (index < 0) index += PUZZLE_LIBRARY_PUZZLES;
    const int part = index / puzzle::kLibraryPartPuzzles;
    const std::string name = PartResource(part);
    const auto data = host::LoadTextResource(name);
    if (!data) {
        if (host::ResourcePending(name)) {
            result = {false, {}, "The puzzles are still downloading. Please try again in a moment."};
            return true;
        }
        // A folder without parts (the desktop's) has no first part either, nor waits for one.
        const std::string first = PartResource(0);
        if (!host::ResourcePending(first) && !host::LoadTextResource(first)) return false;
        result = Failure(name + " not found in " + host::ResourceFolder(),
                         "The puzzle library is missing. Please reinstall the game.");
        return true;
    }
    puzzle::CompactPuzzle compact;
    puzzle::LibraryEntry entry;
    std::string error;
    if (!puzzle::ReadLibraryPartPuzzle(*data, index - part * puzzle::kLibraryPartPuzzles, compact, error) ||
        !puzzle::ExpandCompactPuzzle(compact, entry, error)) {
        result = Failure(name + " puzzle " + std::to_string(index) + ": " + error,
                         "The puzzle library is damaged. Please reinstall the game.");
        return true;
    }
    result = {true, std::move(entry.text), {}, GradeOfRating(compact.rating)};
    return true;
}

// The grade of puzzle `puzzleNum` from its part when that part is here: its rating alone, no solution.
std::optional<int> GradeFromParts(int puzzleNum)
{
    int index = puzzleNum % PUZZLE_LIBRARY_PUZZLES;
    if (index < 0) index += PUZZLE_LIBRARY_PUZZLES;
    const int part = index / puzzle::kLibraryPartPuzzles;
    const auto data = host::LoadTextResource(PartResource(part));
    if (!data) return std::nullopt;
    puzzle::CompactPuzzle compact;
    std::string error;
    if (!puzzle::ReadLibraryPartPuzzle(*data, index - part * puzzle::kLibraryPartPuzzles, compact, error)) return -1;
    return GradeOfRating(compact.rating);
}

// The library as read from one resource folder, in whichever form was there. Only a library that was
// read whole is kept, so a missing, damaged or still downloading one is tried again on the next load.
struct ReadLibrary {
    std::string folder;
    XmlPuzzles puzzles;
    CompactLibrary compact;
};

ReadLibrary& Kept()
{
    static ReadLibrary library;
    return library;
}

// Reads the compact library when the folder has it (or is waiting for it); false when it plays no part.
bool LoadCompact(ReadLibrary& kept, LibraryPuzzle& failure)
{
    auto data = host::LoadTextResource(PUZZLE_COMPACT_LIBRARY_RESOURCE);
    if (!data) {
        if (!host::ResourcePending(PUZZLE_COMPACT_LIBRARY_RESOURCE)) return false;
        failure = {false, {}, "The puzzles are still downloading. Please try again in a moment."};
        return true;
    }
    CompactLibrary compact;
    std::string error;
    if (!puzzle::IndexCompactLibrary(*data, compact.starts, error) || compact.starts.empty()) {
        failure = Failure(std::string(PUZZLE_COMPACT_LIBRARY_RESOURCE) + ": " + (error.empty() ? "no puzzle" : error),
                          "The puzzle library is damaged. Please reinstall the game.");
        return true;
    }
    compact.data = std::move(*data);
    kept = {host::ResourceFolder(), {}, std::move(compact)};
    return true;
}

}  // namespace

std::vector<std::string> LibraryPartResources(int firstPuzzle)
{
    const int parts = (PUZZLE_LIBRARY_PUZZLES + puzzle::kLibraryPartPuzzles - 1) / puzzle::kLibraryPartPuzzles;
    int first = firstPuzzle % PUZZLE_LIBRARY_PUZZLES;
    if (first < 0) first += PUZZLE_LIBRARY_PUZZLES;
    first /= puzzle::kLibraryPartPuzzles;
    std::vector<std::string> names;
    for (int i = 0; i < parts; ++i) names.push_back(PartResource((first + i) % parts));
    return names;
}

bool PrepareLibrary()
{
    // The parts need no reading ahead: a launch decodes only its own part. Ready once any part is in.
    for (const std::string& name : LibraryPartResources(0)) {
        if (host::LoadTextResource(name)) return true;
        if (host::ResourcePending(name)) return false;
    }
    ReadLibrary& kept = Kept();
    if (kept.folder == host::ResourceFolder() && (!kept.puzzles.texts.empty() || !kept.compact.starts.empty())) return true;
    LibraryPuzzle failure;
    if (!LoadCompact(kept, failure)) return true;  // no compact library here: the launch reads the XML
    return !host::ResourcePending(PUZZLE_COMPACT_LIBRARY_RESOURCE) || !kept.compact.starts.empty();
}

LibraryPuzzle LoadLibraryPuzzle(int puzzleNum)
{
    LibraryPuzzle fromParts;
    if (PickFromParts(puzzleNum, fromParts)) return fromParts;
    ReadLibrary& kept = Kept();
    if (kept.folder == host::ResourceFolder()) {
        if (!kept.puzzles.texts.empty()) return Pick(kept.puzzles, puzzleNum);
        if (!kept.compact.starts.empty()) return Pick(kept.compact, puzzleNum);
    }
    LibraryPuzzle compactFailure;
    if (LoadCompact(kept, compactFailure)) {
        if (kept.compact.starts.empty() || kept.folder != host::ResourceFolder()) return compactFailure;
        return Pick(kept.compact, puzzleNum);
    }

    const auto text = host::LoadTextResource(PUZZLE_LIBRARY_RESOURCE);
    if (!text && host::ResourcePending(PUZZLE_LIBRARY_RESOURCE)) {
        return {false, {}, "The puzzles are still downloading. Please try again in a moment."};
    }
    if (!text) {
        return Failure(std::string(PUZZLE_LIBRARY_RESOURCE) + " not found in " + host::ResourceFolder(),
                       "The puzzle library is missing. Please reinstall the game.");
    }
    XmlPuzzles puzzles;
    LibraryPuzzle failure;
    if (!ReadPuzzles(*text, puzzles, failure)) return failure;
    kept = {host::ResourceFolder(), std::move(puzzles), {}};
    return Pick(kept.puzzles, puzzleNum);
}

int LibraryPuzzleGrade(int puzzleNum)
{
    if (const std::optional<int> fromParts = GradeFromParts(puzzleNum)) return *fromParts;
    ReadLibrary& kept = Kept();
    if (kept.folder != host::ResourceFolder() || (kept.puzzles.texts.empty() && kept.compact.starts.empty())) {
        LibraryPuzzle failure;
        if (!LoadCompact(kept, failure)) {
            // No compact form here: the XML, which a load reads and keeps.
            const LibraryPuzzle loaded = LoadLibraryPuzzle(puzzleNum);
            return loaded.ok ? loaded.grade : -1;
        }
        if (kept.compact.starts.empty() || kept.folder != host::ResourceFolder()) return -1;
    }
    if (!kept.puzzles.texts.empty()) return kept.puzzles.grades[IndexIn(kept.puzzles.grades.size(), puzzleNum)];
    // The rating alone: the puzzle's solution is not needed for its grade.
    puzzle::CompactPuzzle compact;
    std::string error;
    const size_t index = IndexIn(kept.compact.starts.size(), puzzleNum);
    if (!puzzle::ReadCompactPuzzleAt(kept.compact.data, kept.compact.starts[index], compact, error)) return -1;
    return GradeOfRating(compact.rating);
}

bool IsWholeLibraryPuzzle(const std::string& puzzleString)
{
    const puzzle_string::ReadResult read = puzzle_string::Read(puzzleString);
    if (!read.ok || read.tooShortToRead) return false;
    for (const puzzle_string::CellContent& cell : read.cells) {
        if (!cell.entries.empty() && cell.flag != puzzle_string::kFlagHint) return false;
    }
    return true;
}
