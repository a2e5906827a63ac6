// saved_game.cpp: the JSON form of the saved game.
#include "records/saved_game.h"

#include <cstdint>
#include <cstdio>
#include <exception>

#include "model/puzzle_string.h"
#include "records/json_member.h"

using json_member::Json;

// Writes the saved game as JSON text, reads it back, and judges whether a record holds a puzzle
// that can be continued. The member names here and in ReadGameDataText must match, or a stored
// value is passed over on reading. Reading checks types only, so whether the record is a real game
// is a separate question for HoldsAGame. SaveFingerprint hashes the written text, so any change to
// that text changes the digests too.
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

std::string SaveFingerprint(const SerializablePuzzleGameData& data)
{
    std::string text;
    try {
        text = WriteGameDataText(data);
    } catch (const std::exception&) {
        // An empty result cannot be mistaken for a digest, which has 16 characters.
        return {};
    }
    std::uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a over the file text
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    // Sixteen hex digits and the closing null; the zero padding keeps the length fixed for small
    // hashes.
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(hash));
    return digest;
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
    const auto object = json_member::ParseObject(text);
    if (!object) return false;
    // The chain stops at the first member that fails, with the earlier ones already stored.
    return json_member::Read(*object, "currentPuzzleDifficulty", data.currentPuzzleDifficulty) &&
           json_member::Read(*object, "currentPuzzle", data.currentPuzzle) &&
           json_member::Read(*object, "isPuzzleComplete", data.isPuzzleComplete) &&
           json_member::Read(*object, "isFirstPlay", data.isFirstPlay) &&
           json_member::Read(*object, "puzzleString", data.puzzleString) &&
           json_member::Read(*object, "numberOfPlays", data.numberOfPlays) &&
           json_member::Read(*object, "alreadyPlayedList", data.alreadyPlayedList);
}
