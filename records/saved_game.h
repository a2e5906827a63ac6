// saved_game.h: the saved-game record and its JSON text, as the store keeps it in the data folder.
#pragma once

#include <string>
#include <vector>

// The saved game: the puzzle last played with all its entries, and what the game remembers between runs.
// A new record stands for "no saved game".
class SerializablePuzzleGameData {
public:
    int currentPuzzleDifficulty = 0;  // a difficulty level, FASTPLAY
    int currentPuzzle = -1;           // 0-based puzzle number; -1 before the first save
    bool isPuzzleComplete = true;
    bool isFirstPlay = true;
    std::string puzzleString;
    int numberOfPlays = 0;
    std::vector<int> alreadyPlayedList;

    friend bool operator==(const SerializablePuzzleGameData&, const SerializablePuzzleGameData&) = default;
};

// The file text of a record: one compact JSON object, members named and ordered as the fields above.
// Throws when puzzleString is not valid UTF-8; the strings the cube writes are plain ASCII.
std::string WriteGameDataText(const SerializablePuzzleGameData& data);

// A short digest of the record's file text. Every file written beside the saved game carries the digest of
// the record it belongs to, so that after a crash between two writes a file left from another save is told
// apart. Empty when the record cannot be written.
std::string SaveFingerprint(const SerializablePuzzleGameData& data);

// True when the record's puzzle string reads back as a whole cube: the only kind of record the game
// writes, continues, or keeps as the backup.
bool HoldsReadablePuzzle(const SerializablePuzzleGameData& data);

// True when the record is a game the player can go back to: its puzzle reads back as a whole cube and its
// puzzle number is a library number or -1 (a puzzle from outside the library). A record that reads but
// holds no game (an empty object, numbers at their lowest) is damaged. A difficulty outside the levels is
// played as it is, so it does not count.
bool HoldsAGame(const SerializablePuzzleGameData& data);

// Reads file text into `data`. Members the record does not have are ignored; missing members keep the
// values `data` already holds. False when the text is not one JSON object or a known member has the
// wrong type (an integer outside 32 bits counts as wrong); `data` may then hold part of the text.
bool ReadGameDataText(const std::string& text, SerializablePuzzleGameData& data);
