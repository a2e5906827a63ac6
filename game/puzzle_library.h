// puzzle_library.h: picks one puzzle string out of the puzzle library shipped as a text resource.
#pragma once

#include <string>
#include <vector>

// The text resource holding the library: an XML document whose "puzzle" elements are puzzle strings.
inline constexpr const char* PUZZLE_LIBRARY_RESOURCE = "tarnwickpuzzles";
// The same library in its compact form (hexalume-puzzlegen --compact): givens, grade and score. Where the
// resource folder has it, it is read instead of the XML.
inline constexpr const char* PUZZLE_COMPACT_LIBRARY_RESOURCE = "tarnwickpuzzles.hxlc";
// The same library in range-coded parts of 100 puzzles (hexalume-puzzlegen --parts), the browser's: a part
// is what one launch needs. Where the resource folder has, or waits for, part 0, the parts are read.
inline constexpr int PUZZLE_LIBRARY_PUZZLES = 9999;

// The resource names of the library's parts, the part of puzzle `firstPuzzle` first.
std::vector<std::string> LibraryPartResources(int firstPuzzle);

struct LibraryPuzzle {
    bool ok = false;
    std::string puzzleString;  // the element's inner text, layout characters included
    std::string reason;        // why no puzzle could be had, worded for the player; empty when ok
    int grade = -1;            // the library's grade of the puzzle (origin::GradeName); -1 when it has none
};

// Puzzle number `puzzleNum` of the library, counted from 0 and cycling through the library's puzzles.
// The resource is read and parsed once per run (once per resource folder) and its puzzle strings kept (the
// compact form's bytes, each puzzle's solution found again when it is picked);
// a load that fails is tried afresh next time. A missing or broken library is a packaging error: it is
// logged and comes back as a failed result, never as an exception.
LibraryPuzzle LoadLibraryPuzzle(int puzzleNum);

// The library's grade of puzzle `puzzleNum` without making it ready to play (the compact form's rating, the
// XML's label); -1 when the library is not there or gives the puzzle no grade.
int LibraryPuzzleGrade(int puzzleNum);

// Reads and indexes the library ahead of the first launch, which then finds it read. False while it is
// still on its way; true once it is kept, or once there is nothing more to wait for (a missing or damaged
// library is then reported by the launch).
bool PrepareLibrary();

// True when the text reads as a whole cube of givens and open cells, the only forms a library puzzle uses:
// a text too short, a character outside the grammar or a player's entry makes it no puzzle to launch.
bool IsWholeLibraryPuzzle(const std::string& puzzleString);
