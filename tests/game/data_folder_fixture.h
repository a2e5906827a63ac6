// data_folder_fixture.h: points the data folder at a fresh temporary folder for the length of one test.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "game/user_game_data.h"
#include "host/storage.h"
#include "tests/support/temp_folder.h"

namespace game_test {

using Store = Quorvane::UserData::UserGameData<SerializablePuzzleGameData>;
inline constexpr const char* kFileName = "puzzledata.json";

// A derived fixture that overrides SetUp must call this one first, since until then saves would go
// to the ordinary data folder.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Read before the folder is switched, as TearDown needs the former path. TearDown runs
        // before `folder_` is destroyed, so the setting does not outlive the folder.
        previous_ = host::DataFolder();
        host::SetDataFolder(folder_.Path());
    }
    void TearDown() override { host::SetDataFolder(previous_); }

    std::string SavePath() const { return folder_.File(kFileName); }
    std::string BackupPath() const { return SavePath() + ".bak"; }

    // Binary mode keeps damaged bytes and line ends exactly as given, and any earlier content is
    // replaced.
    static void WriteRaw(const std::string& path, const std::string& bytes)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // A missing file also reads as an empty string, so tests that must tell the two apart check
    // for existence separately.
    static std::string ReadRaw(const std::string& path)
    {
        return host::ReadTextFile(path).value_or("");
    }

    testing_support::TempFolder folder_;

private:
    std::string previous_;
};

// A record as the game holds it after some play, with a real saved cube.
inline SerializablePuzzleGameData PlayedRecord()
{
    SerializablePuzzleGameData data;
    data.currentPuzzleDifficulty = 2;
    data.currentPuzzle = 41;
    data.isPuzzleComplete = false;
    data.isFirstPlay = false;
    // Built without randomness, so each call gives an equal record. The test for 4 comes first and
    // wins where both apply, as at 28. The string begins A234E67 and then 008370 for i = 7, so
    // entries differ in length and the 486 of them take 746 characters.
    for (int i = 0; i < 486; ++i) {
        if (i % 4 == 0) {
            data.puzzleString += char('A' + i % 9);
        } else if (i % 7 == 0) {
            data.puzzleString += "00" + std::to_string(1 + i % 9) + "370";
        } else {
            data.puzzleString += std::to_string(1 + i % 9);
        }
    }
    data.numberOfPlays = 12;
    data.alreadyPlayedList = {3, 41, 7};
    return data;
}

}  // namespace game_test
