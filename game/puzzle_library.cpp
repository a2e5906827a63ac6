// puzzle_library.cpp: reading the puzzle library resource.
#include "game/puzzle_library.h"

#include <vector>

#include "host/log.h"
#include "host/resources.h"
#include "host/xml.h"
#include "model/puzzle_string.h"

namespace {

LibraryPuzzle Failure(const std::string& logLine, const std::string& reason)
{
    host::LogError(std::string("puzzle library: ") + logLine);
    return {false, {}, reason};
}

// The puzzle strings of a library text; on failure, the result to hand back.
bool ReadPuzzles(const std::string& libraryText, std::vector<std::string>& puzzles, LibraryPuzzle& failure)
{
    auto texts = host::XmlElementTexts(libraryText, "puzzle");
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
    puzzles = std::move(*texts);
    return true;
}

LibraryPuzzle Pick(const std::vector<std::string>& puzzles, int puzzleNum)
{
    const int count = int(puzzles.size());
    // Callers pass numbers from 0 up; a negative one still lands on a puzzle instead of outside the list.
    int index = puzzleNum % count;
    if (index < 0) index += count;
    return {true, puzzles[size_t(index)], {}};
}

// The library as read from one resource folder. Only a library that was read whole is kept, so a
// missing, damaged or still downloading one is tried again on the next load.
struct ReadLibrary {
    std::string folder;
    std::vector<std::string> puzzles;
};

ReadLibrary& Kept()
{
    static ReadLibrary library;
    return library;
}

}  // namespace

LibraryPuzzle PickLibraryPuzzle(const std::string& libraryText, int puzzleNum)
{
    std::vector<std::string> puzzles;
    LibraryPuzzle failure;
    if (!ReadPuzzles(libraryText, puzzles, failure)) return failure;
    return Pick(puzzles, puzzleNum);
}

LibraryPuzzle LoadLibraryPuzzle(int puzzleNum)
{
    ReadLibrary& kept = Kept();
    if (!kept.puzzles.empty() && kept.folder == host::ResourceFolder()) return Pick(kept.puzzles, puzzleNum);

    const auto text = host::LoadTextResource(PUZZLE_LIBRARY_RESOURCE);
    if (!text && host::ResourcePending(PUZZLE_LIBRARY_RESOURCE)) {
        return {false, {}, "The puzzles are still downloading. Please try again in a moment."};
    }
    if (!text) {
        return Failure(std::string(PUZZLE_LIBRARY_RESOURCE) + " not found in " + host::ResourceFolder(),
                       "The puzzle library is missing. Please reinstall the game.");
    }
    std::vector<std::string> puzzles;
    LibraryPuzzle failure;
    if (!ReadPuzzles(*text, puzzles, failure)) return failure;
    kept = {host::ResourceFolder(), std::move(puzzles)};
    return Pick(kept.puzzles, puzzleNum);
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
