// saved_game_fuzz.cpp: any bytes as the saved-game file. Loading must give the file's record or, when the
// file cannot be read, set it aside untouched and fall back to the backup; an accepted record must come
// back unchanged through its own text.
#include <cstdint>
#include <string>
#include <unistd.h>

#include "fuzz/store_fuzz.h"

namespace {

using Store = Quorvane::UserData::UserGameData<SerializablePuzzleGameData>;
constexpr const char* kFileName = "puzzledata.json";

using store_fuzz::Folder;
using store_fuzz::ReadRaw;
using store_fuzz::Require;
using store_fuzz::WriteRaw;

SerializablePuzzleGameData Backup()
{
    SerializablePuzzleGameData data;
    data.currentPuzzle = 17;
    data.isFirstPlay = false;
    data.puzzleString = "A123";
    data.alreadyPlayedList = {17};
    return data;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = Folder() + "/" + kFileName;
    WriteRaw(path, bytes);
    // Both files are written anew for each input, so what an earlier load did to them has no
    // effect on this one.
    WriteRaw(path + ".bak", WriteGameDataText(Backup()));

    SerializablePuzzleGameData direct;
    // Parsing the same bytes without the store decides which of the two outcomes below the store
    // has to show.
    const bool readable = ReadGameDataText(bytes, direct);
    const auto loaded = Store::LoadGameData(kFileName);
    if (readable) {
        Require(loaded.record.has_value() && !loaded.fromBackup && loaded.setAside.empty(), "readable file loads");
        Require(*loaded.record == direct, "the loaded record is the file's");
        Require(ReadRaw(path) == bytes, "a readable file stays in place");
        SerializablePuzzleGameData again;
        Require(ReadGameDataText(WriteGameDataText(*loaded.record), again) && again == *loaded.record,
                "a record survives its own text");
    } else {
        Require(loaded.record.has_value() && loaded.fromBackup && *loaded.record == Backup(), "backup serves");
        // Exactly one file is expected aside, because the backup beside it is readable and must
        // not be moved too.
        Require(loaded.setAside.size() == 1 && ReadRaw(loaded.setAside[0]) == bytes, "bad file kept aside");
        Require(!host::FileExists(path), "bad file moved away");
    }
    // The folder outlives a single input, so files set aside would pile up over a long run if they
    // were not removed here.
    for (const std::string& moved : loaded.setAside) unlink(moved.c_str());
    return 0;
}
