// corrupt_save_test.cpp: damaged saved-game files never stop loading and are never lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include <nlohmann/json.hpp>

#include "tests/game/data_folder_fixture.h"
#include "tests/support/test_seed.h"

namespace {

using game_test::DataFolderTest;
using game_test::kFileName;
using game_test::Store;

class CorruptSave : public DataFolderTest {
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        older = game_test::PlayedRecord();
        newer = older;
        newer.numberOfPlays += 1;
        newer.alreadyPlayedList.push_back(42);
        // Two real saves: the file holds the newer one, the backup the older one.
        ASSERT_TRUE(Store::SaveGameData(kFileName, older).ok);
        ASSERT_TRUE(Store::SaveGameData(kFileName, newer).ok);
        saved = ReadRaw(SavePath());
    }

    // Puts `bytes` in place of the newest save, with or without the backup beside it.
    void Damage(const std::string& bytes, bool withBackup)
    {
        std::filesystem::remove_all(folder_.Path());
        std::filesystem::create_directory(folder_.Path());
        WriteRaw(SavePath(), bytes);
        if (withBackup) WriteRaw(BackupPath(), WriteGameDataText(older));
    }

    // A file that cannot be read is set aside byte for byte, and the backup, else no saved game, serves.
    void ExpectSetAside(const std::string& bytes, bool withBackup)
    {
        const auto loaded = Store::LoadGameData(kFileName);
        ASSERT_EQ(loaded.setAside.size(), 1u);
        EXPECT_EQ(ReadRaw(loaded.setAside[0]), bytes);
        EXPECT_FALSE(host::FileExists(SavePath()));
        if (withBackup) {
            ASSERT_TRUE(loaded.record.has_value());
            EXPECT_EQ(*loaded.record, older);
            EXPECT_TRUE(loaded.fromBackup);
        } else {
            EXPECT_FALSE(loaded.record.has_value());
        }
    }

    SerializablePuzzleGameData older;
    SerializablePuzzleGameData newer;
    std::string saved;
};

TEST_F(CorruptSave, EveryTruncationIsSetAside)
{
    ASSERT_GT(saved.size(), 500u);
    for (const bool withBackup : {true, false}) {
        for (size_t length = 0; length < saved.size(); ++length) {
            SCOPED_TRACE("length " + std::to_string(length) + (withBackup ? " with backup" : " alone"));
            const std::string truncated = saved.substr(0, length);
            Damage(truncated, withBackup);
            ExpectSetAside(truncated, withBackup);
            if (HasFatalFailure() || HasNonfatalFailure()) return;
        }
    }
}

TEST_F(CorruptSave, RandomBitFlipsLoadToAUsableRecord)
{
    const unsigned seed = testing_support::TestSeed("bit flips");
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<size_t> bit(0, saved.size() * 8 - 1);
    int setAside = 0;
    for (int flip = 0; flip < 2000; ++flip) {
        std::string damaged = saved;
        const size_t b = bit(rng);
        damaged[b / 8] = char(damaged[b / 8] ^ (1 << (b % 8)));
        SCOPED_TRACE("bit " + std::to_string(b));
        Damage(damaged, true);

        SerializablePuzzleGameData reference;
        const bool readable = ReadGameDataText(damaged, reference);
        // Whatever the flip did, text that is no longer JSON must be refused.
        if (!nlohmann::json::accept(damaged)) {
            ASSERT_FALSE(readable);
        }
        if (readable) {
            // Still a valid record (a changed digit, an unknown member name): it loads as it stands.
            const auto loaded = Store::LoadGameData(kFileName);
            ASSERT_TRUE(loaded.record.has_value());
            EXPECT_EQ(*loaded.record, reference);
            EXPECT_TRUE(loaded.setAside.empty());
            EXPECT_EQ(ReadRaw(SavePath()), damaged);
        } else {
            ++setAside;
            ExpectSetAside(damaged, true);
        }
        if (HasFatalFailure() || HasNonfatalFailure()) return;
    }
    // Flips inside the puzzle string mostly leave valid JSON, the others break it: both kinds occurred.
    EXPECT_GT(setAside, 100);
    EXPECT_LT(setAside, 1900);
}

}  // namespace
