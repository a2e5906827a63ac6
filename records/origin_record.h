// origin_record.h: the side file beside the saved game that says which puzzle the saved cube is when it is
// not from the library, and which daily and seed puzzles have been played and solved: its record and text.
//
// The saved-game record keeps its members as they are, so builds that know nothing of made puzzles read
// it unchanged; they ignore this file. A side file that does not describe the saved cube (another build
// saved a library puzzle over it since) is not believed: the saved cube is then the library puzzle its
// record names.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "records/puzzle_origin.h"
#include "records/saved_game.h"

struct PuzzleOriginRecord {
    std::string savedLink;      // link text of the saved cube's puzzle; empty when it is a library puzzle
    std::string savedSolution;  // SolutionFingerprint of the saved cube
    std::vector<std::string> played;  // link texts of daily and seed puzzles saved at least once
    std::vector<std::string> solved;  // those of them saved complete
    // SaveFingerprint of the saved record this file was written with; empty in files of older builds.
    std::string forSave;
    friend bool operator==(const PuzzleOriginRecord&, const PuzzleOriginRecord&) = default;
};

// The lists keep the most recent entries only.
constexpr std::size_t kMaxRememberedPuzzles = 1000;

// A short digest of the solution digits of a puzzle string (any of its forms); empty when it does not read
// as a whole cube. Hints and entries do not change it.
std::string SolutionFingerprint(const std::string& puzzleString);

std::string WriteOriginRecordText(const PuzzleOriginRecord& record);
// False for text that is not such a record; `record` is then left as it was.
bool ReadOriginRecordText(const std::string& text, PuzzleOriginRecord& record);
// The same under the names the data folder's store uses.
inline std::string WriteGameDataText(const PuzzleOriginRecord& record) { return WriteOriginRecordText(record); }
inline bool ReadGameDataText(const std::string& text, PuzzleOriginRecord& record)
{
    return ReadOriginRecordText(text, record);
}

// The puzzle of the saved game: the side file's when it describes the saved cube, else library puzzle
// `currentPuzzle` at the record's difficulty; none when the record holds no puzzle to continue.
std::optional<origin::PuzzleOrigin> SavedGameOrigin(const PuzzleOriginRecord& side,
                                                    const SerializablePuzzleGameData& saved);

// Adds `link` to `list` once, keeping the list within kMaxRememberedPuzzles.
void Remember(std::vector<std::string>& list, const std::string& link);
bool Contains(const std::vector<std::string>& list, const std::string& link);
