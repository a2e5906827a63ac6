// puzzle_library.cpp: reading the puzzle library resource.
#include "game/puzzle_library.h"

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

}  // namespace

LibraryPuzzle PickLibraryPuzzle(const std::string& libraryText, int puzzleNum)
{
    const auto puzzles = host::XmlElementTexts(libraryText, "puzzle");
    if (!puzzles) {
        return Failure(std::string(PUZZLE_LIBRARY_RESOURCE) + " is not well-formed XML",
                       "The puzzle library is damaged. Please reinstall the game.");
    }
    if (puzzles->empty()) {
        return Failure(std::string(PUZZLE_LIBRARY_RESOURCE) + " holds no puzzle element",
                       "The puzzle library is empty. Please reinstall the game.");
    }
    const int count = int(puzzles->size());
    // Callers pass numbers from 0 up; a negative one still lands on a puzzle instead of outside the list.
    int index = puzzleNum % count;
    if (index < 0) index += count;
    return {true, (*puzzles)[size_t(index)], {}};
}

LibraryPuzzle LoadLibraryPuzzle(int puzzleNum)
{
    const auto text = host::LoadTextResource(PUZZLE_LIBRARY_RESOURCE);
    if (!text && host::ResourcePending(PUZZLE_LIBRARY_RESOURCE)) {
        return {false, {}, "The puzzles are still downloading. Please try again in a moment."};
    }
    if (!text) {
        return Failure(std::string(PUZZLE_LIBRARY_RESOURCE) + " not found in " + host::ResourceFolder(),
                       "The puzzle library is missing. Please reinstall the game.");
    }
    return PickLibraryPuzzle(*text, puzzleNum);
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
