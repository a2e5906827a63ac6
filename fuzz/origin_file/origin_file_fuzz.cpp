// origin_file_fuzz.cpp: any bytes as puzzleorigin.json. Loading never stops on the file and gives what
// its reader gives (an empty record when refused); an accepted record reads its own text back, and the
// saved game's origin worked out from it is a library puzzle or a link that reads back.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz/store_fuzz.h"
#include "game/origin_store.h"

namespace {

// A saved cube that reads as a whole puzzle: the solution fingerprint of the seed corpus is this cube's.
const SerializablePuzzleGameData& Saved()
{
    static const SerializablePuzzleGameData saved = [] {
        SerializablePuzzleGameData data;
        data.currentPuzzle = 41;
        data.isPuzzleComplete = false;
        for (int i = 0; i < 486; ++i) {
            if (i % 4 == 0) {
                data.puzzleString += char('A' + i % 9);
            } else if (i % 7 == 0) {
                data.puzzleString += "00" + std::to_string(1 + i % 9) + "370";
            } else {
                data.puzzleString += std::to_string(1 + i % 9);
            }
        }
        store_fuzz::Require(HoldsReadablePuzzle(data), "the saved cube reads");
        return data;
    }();
    return saved;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using store_fuzz::Require;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    store_fuzz::WriteRaw(store_fuzz::Folder() + "/" + FILENAME_PUZZLEORIGIN, bytes);

    PuzzleOriginRecord direct;
    const bool readable = ReadOriginRecordText(bytes, direct);
    const PuzzleOriginRecord loaded = LoadOriginRecord("").record;
    // With no saved record on disk, a file written for one names no saved puzzle; its lists still count.
    if (readable && !direct.forSave.empty()) {
        direct.savedLink.clear();
        direct.savedSolution.clear();
    }
    Require(loaded == (readable ? direct : PuzzleOriginRecord{}), "the file gives what its reader gives");
    if (readable) {
        PuzzleOriginRecord again;
        Require(ReadOriginRecordText(WriteOriginRecordText(loaded), again) && again == loaded,
                "a record reads its own text");
    }
    const auto o = SavedGameOrigin(loaded, Saved());
    Require(o.has_value(), "a saved library game always has an origin");
    if (o->kind == origin::PuzzleOrigin::Kind::Library) {
        Require(o->number == Saved().currentPuzzle, "the library origin is the record's puzzle");
    } else {
        Require(origin::ReadLink("#" + origin::LinkText(*o)).origin == *o, "the origin's link reads back");
    }
    PuzzleOriginRecord remembered = loaded;
    Remember(remembered.played, "daily=2026-01-01");
    Require(Contains(remembered.played, "daily=2026-01-01"), "the list keeps the newest");
    Require(remembered.played.size() <= std::max(kMaxRememberedPuzzles, loaded.played.size()),
            "the list grows no further");
    return 0;
}
