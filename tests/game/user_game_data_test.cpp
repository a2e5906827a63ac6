// user_game_data_test.cpp: the saved-game file's exact form, reading rules and save results.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "tests/game/data_folder_fixture.h"
#include "tests/support/file_permissions.h"

namespace {

using game_test::DataFolderTest;
using game_test::kFileName;
using game_test::PlayedRecord;
using game_test::Store;

using StoreFile = DataFolderTest;

// With neither a save nor a backup, the load returns an empty record and sets nothing aside. That
// empty list tells a first start from a lost game, which leaves the damaged files listed in
// setAside.
TEST_F(StoreFile, NoFileMeansNoSavedGame)
{
    const auto loaded = Store::LoadGameData(kFileName);
    EXPECT_FALSE(loaded.record.has_value());
    EXPECT_FALSE(loaded.fromBackup);
    EXPECT_TRUE(loaded.setAside.empty());
}

// The whole file is compared as one string, so a change in member order, spacing, a default value
// or a trailing newline fails here even when the record would still read back.
TEST_F(StoreFile, DefaultRecordHasItsExactBytesAndReadsBack)
{
    const SerializablePuzzleGameData defaults;
    ASSERT_TRUE(Store::SaveGameData(kFileName, defaults).ok);
    EXPECT_EQ(ReadRaw(SavePath()),
              R"({"currentPuzzleDifficulty":0,"currentPuzzle":-1,"isPuzzleComplete":true,"isFirstPlay":true,)"
              R"("puzzleString":"","numberOfPlays":0,"alreadyPlayedList":[]})");
    const auto loaded = Store::LoadGameData(kFileName);
    ASSERT_TRUE(loaded.record.has_value());
    EXPECT_EQ(*loaded.record, defaults);
}

TEST_F(StoreFile, PlayedRecordRoundTripsAndEscapesItsString)
{
    SerializablePuzzleGameData data = PlayedRecord();
    data.currentPuzzle = 0;
    // Both ends of the int range must survive the round trip. The lowest is written as -2147483647
    // - 1 because the literal 2147483648 does not fit an int and would take a wider type.
    data.numberOfPlays = 2147483647;
    data.alreadyPlayedList = {-2147483647 - 1, 0, 9998};
    data.puzzleString = "quote\" backslash\\ newline\n tab\t \xC3\xA9";
    ASSERT_TRUE(Store::SaveGameData(kFileName, data).ok);
    const std::string bytes = ReadRaw(SavePath());
    // The first three bytes must not be a UTF-8 byte-order mark; the reader accepts one, but the
    // writer does not put one out.
    EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");
    // In the raw literal, \n and \t are a backslash and a letter, so this finds the escaped form
    // in the file. The search text stops before the accented letter, leaving its form in the file
    // open; the round trip below checks its value.
    EXPECT_NE(bytes.find(R"("puzzleString":"quote\" backslash\\ newline\n tab\t )"), std::string::npos) << bytes;
    const auto loaded = Store::LoadGameData(kFileName);
    ASSERT_TRUE(loaded.record.has_value());
    EXPECT_EQ(*loaded.record, data);
}

TEST_F(StoreFile, UnknownMembersAreIgnoredAndMissingOnesKeepDefaults)
{
    // The unknown members stand before and after the known ones, and one holds a nested object and
    // list, so the reader has to skip a whole value and carry on. No puzzle string is given, yet
    // the record loads, because a load without a check of its own accepts any record that reads.
    WriteRaw(SavePath(), R"({"extra":{"nested":[1,2]},"currentPuzzle":5,"isFirstPlay":false,"zzz":"x"})");
    const auto loaded = Store::LoadGameData(kFileName);
    ASSERT_TRUE(loaded.record.has_value());
    SerializablePuzzleGameData expected;
    expected.currentPuzzle = 5;
    expected.isFirstPlay = false;
    EXPECT_EQ(*loaded.record, expected);
    EXPECT_TRUE(loaded.setAside.empty());
    // Other writers may space their JSON out or start with a byte-order mark.
    WriteRaw(SavePath(), "\xEF\xBB\xBF{ \"numberOfPlays\" : 3 ,\n \"alreadyPlayedList\" : [ 1 , 2 ] }\n");
    const auto spaced = Store::LoadGameData(kFileName);
    ASSERT_TRUE(spaced.record.has_value());
    EXPECT_EQ(spaced.record->numberOfPlays, 3);
    EXPECT_EQ(spaced.record->alreadyPlayedList, (std::vector<int>{1, 2}));
}

TEST_F(StoreFile, SavingTwiceReplacesTheFileAndKeepsThePreviousAsBackup)
{
    SerializablePuzzleGameData first = PlayedRecord();
    ASSERT_TRUE(Store::SaveGameData(kFileName, first).ok);
    SerializablePuzzleGameData second = first;
    // The second text is shorter than the first, so a save that overwrote the old bytes without
    // cutting the file would leave a tail and fail the comparison below.
    second.puzzleString = "short";
    second.numberOfPlays = 13;
    ASSERT_TRUE(Store::SaveGameData(kFileName, second).ok);
    EXPECT_EQ(ReadRaw(SavePath()), WriteGameDataText(second));
    EXPECT_EQ(ReadRaw(BackupPath()), WriteGameDataText(first));
    const auto loaded = Store::LoadGameData(kFileName);
    ASSERT_TRUE(loaded.record.has_value());
    EXPECT_EQ(*loaded.record, second);
    EXPECT_FALSE(loaded.fromBackup);
}

TEST_F(StoreFile, FailedSaveKeepsTheOldFileAndSaysWhy)
{
    const SerializablePuzzleGameData saved = PlayedRecord();
    ASSERT_TRUE(Store::SaveGameData(kFileName, saved).ok);
    // A folder where the temporary file must go makes every write fail, as a full disk would.
    std::filesystem::create_directory(SavePath() + ".tmp");
    SerializablePuzzleGameData changed = saved;
    changed.numberOfPlays = 99;
    // The result carries the failure: ok is false and reason has some text. The wording is left
    // open, while the old file must still match byte for byte.
    const auto result = Store::SaveGameData(kFileName, changed);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.empty());
    EXPECT_EQ(ReadRaw(SavePath()), WriteGameDataText(saved));

    // A string that JSON cannot carry fails the same way instead of throwing.
    std::filesystem::remove(SavePath() + ".tmp");
    // The bytes FF and FE occur nowhere in valid UTF-8. The blocking folder is removed first, so
    // this failure can come from the string alone.
    changed.puzzleString = "\xFF\xFE";
    const auto unencodable = Store::SaveGameData(kFileName, changed);
    EXPECT_FALSE(unencodable.ok);
    EXPECT_FALSE(unencodable.reason.empty());
    EXPECT_EQ(ReadRaw(SavePath()), WriteGameDataText(saved));
}

TEST_F(StoreFile, UnreadableFilesAreSetAsideAndTheBackupServes)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Each text must be refused outright, not converted. Cut to 32 bits, 4294967296 would become 0
    // and -2147483649 would become 2147483647, both plausible values. In the last case C3 opens a
    // two-byte character, but the closing quote follows instead of its second byte.
    const Case cases[] = {
        {"empty", ""},
        {"not JSON", "puzzle progress"},
        {"JSON but not an object", "[1,2,3]"},
        {"null", "null"},
        {"string for an int", R"({"currentPuzzle":"5"})"},
        {"fraction for an int", R"({"currentPuzzle":5.5})"},
        {"int beyond 32 bits", R"({"numberOfPlays":4294967296})"},
        {"negative beyond 32 bits", R"({"currentPuzzle":-2147483649})"},
        {"int for a bool", R"({"isFirstPlay":1})"},
        {"null for a string", R"({"puzzleString":null})"},
        {"object for the list", R"({"alreadyPlayedList":{}})"},
        {"string in the list", R"({"alreadyPlayedList":[1,"2"]})"},
        {"two objects", R"({}{})"},
        {"invalid UTF-8", "{\"puzzleString\":\"\xC3\"}"},
    };
    const SerializablePuzzleGameData good = PlayedRecord();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case keeps earlier set-aside files from taking names or adding
        // to what is found.
        std::filesystem::remove_all(folder_.Path());
        std::filesystem::create_directory(folder_.Path());
        WriteRaw(BackupPath(), WriteGameDataText(good));
        WriteRaw(SavePath(), c.bytes);

        const auto loaded = Store::LoadGameData(kFileName);
        ASSERT_TRUE(loaded.record.has_value());
        EXPECT_EQ(*loaded.record, good);
        EXPECT_TRUE(loaded.fromBackup);
        ASSERT_EQ(loaded.setAside.size(), 1u);
        EXPECT_EQ(ReadRaw(loaded.setAside[0]), c.bytes);
        // The damaged file is moved, not copied. With its name free, the save below finds nothing
        // in place to turn into a backup, so the good backup is not replaced.
        EXPECT_FALSE(std::filesystem::exists(SavePath()));

        // The next save starts a new file and leaves the good backup and the set-aside file alone.
        SerializablePuzzleGameData next = good;
        next.numberOfPlays = 13;
        ASSERT_TRUE(Store::SaveGameData(kFileName, next).ok);
        EXPECT_EQ(ReadRaw(BackupPath()), WriteGameDataText(good));
        EXPECT_EQ(ReadRaw(loaded.setAside[0]), c.bytes);
    }
}

TEST_F(StoreFile, BadFileAndBadBackupGiveNoSavedGameAndKeepBoth)
{
    WriteRaw(SavePath(), "{\"currentPuzzle\":");
    WriteRaw(BackupPath(), "");
    const auto loaded = Store::LoadGameData(kFileName);
    EXPECT_FALSE(loaded.record.has_value());
    // The order is fixed: the save comes first, then its backup. Even an empty backup file counts
    // as damaged and is kept.
    ASSERT_EQ(loaded.setAside.size(), 2u);
    EXPECT_EQ(ReadRaw(loaded.setAside[0]), "{\"currentPuzzle\":");
    EXPECT_EQ(ReadRaw(loaded.setAside[1]), "");

    // Set-aside files are never replaced: the next damaged file gets a name of its own.
    WriteRaw(SavePath(), "again");
    const auto again = Store::LoadGameData(kFileName);
    // One file this time, since the first load already moved the bad backup away.
    ASSERT_EQ(again.setAside.size(), 1u);
    EXPECT_NE(again.setAside[0], loaded.setAside[0]);
    EXPECT_EQ(ReadRaw(again.setAside[0]), "again");
    EXPECT_EQ(ReadRaw(loaded.setAside[0]), "{\"currentPuzzle\":");
}

TEST_F(StoreFile, BackupAloneStillCountsAsTheSavedGame)
{
    // After a damaged file was set aside at one start, a run that never saved leaves only the backup.
    const SerializablePuzzleGameData good = PlayedRecord();
    WriteRaw(BackupPath(), WriteGameDataText(good));
    const auto loaded = Store::LoadGameData(kFileName);
    ASSERT_TRUE(loaded.record.has_value());
    EXPECT_EQ(*loaded.record, good);
    // fromBackup is true while setAside is empty: a missing save is not damage, so the two results
    // have to be read separately.
    EXPECT_TRUE(loaded.fromBackup);
    EXPECT_TRUE(loaded.setAside.empty());
}

// The file in place becomes the backup only when it holds a game; anything else is kept aside and the
// backup stays the last good save.
TEST_F(StoreFile, BackupIsNeverReplacedByARecordWithoutAReadablePuzzle)
{
    const SerializablePuzzleGameData good = PlayedRecord();
    // Builds a record that differs from the good one in its puzzle string alone, so a refusal can
    // be put down to that string.
    const auto withString = [&](std::string text) {
        SerializablePuzzleGameData r = good;
        r.puzzleString = std::move(text);
        return WriteGameDataText(r);
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    // All but the broken JSON are well-formed records, so being parseable is not enough to become
    // the backup. The stray character replaces the one at index 200: 200 characters, the colon,
    // then the rest from 201, which keeps the length unchanged.
    const Case cases[] = {
        {"a few characters", withString("A123")},
        {"no puzzle", withString("")},
        {"a cleared cube", withString(std::string(486, '0'))},
        {"a stray character", withString(good.puzzleString.substr(0, 200) + ":" + good.puzzleString.substr(201))},
        {"not JSON", "{\"currentPuzzle\":4"},
        {"a puzzle number below any", [&] {
             // The lambda is called on the spot to give the table its text.
             SerializablePuzzleGameData r = good;
             r.currentPuzzle = -2147483647 - 1;
             return WriteGameDataText(r);
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder_.Path());
        std::filesystem::create_directory(folder_.Path());
        ASSERT_TRUE(Store::SaveGameData(kFileName, good).ok);
        // Written past the store, so the next save meets a bad file that no load has set aside.
        // The save itself must inspect what it is about to replace.
        WriteRaw(SavePath(), c.bytes);
        SerializablePuzzleGameData next = good;
        next.numberOfPlays = 13;
        ASSERT_TRUE(Store::SaveGameData(kFileName, next).ok);
        EXPECT_EQ(ReadRaw(SavePath()), WriteGameDataText(next));
        EXPECT_FALSE(std::filesystem::exists(BackupPath())) << "the first save had nothing to back up";
        EXPECT_EQ(ReadRaw(SavePath() + ".unreadable"), c.bytes);

        // With a good backup in place, it stays.
        WriteRaw(BackupPath(), WriteGameDataText(good));
        WriteRaw(SavePath(), c.bytes);
        ASSERT_TRUE(Store::SaveGameData(kFileName, next).ok);
        EXPECT_EQ(ReadRaw(BackupPath()), WriteGameDataText(good));
        // The earlier round already took the plain .unreadable name, so the second bad file gets
        // the suffix -1 and both survive.
        EXPECT_EQ(ReadRaw(SavePath() + ".unreadable-1"), c.bytes);
    }
}

TEST_F(StoreFile, UnreadableFilesAreReportedWithTheirCause)
{
    using Quorvane::UserData::SaveFileFault;
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*spoil)(const std::string& path);
        SaveFileFault fault;
    };
    // Opening a FIFO for reading normally waits for a writer, and there is none here, so a load
    // that opened it that way would hang instead of reporting NotAFile.
    const Case cases[] = {
        {"damaged", [](const std::string& p) { WriteRaw(p, "{\"currentPuzzle\""); }, SaveFileFault::Damaged},
        {"no permission",
         [](const std::string& p) {
             // The content is a good record, so the missing permission is the one thing that can
             // make it unreadable.
             WriteRaw(p, WriteGameDataText(PlayedRecord()));
             chmod(p.c_str(), 0);
         },
         SaveFileFault::NoPermission},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, SaveFileFault::NotAFile},
        {"a FIFO", [](const std::string& p) { mkfifo(p.c_str(), 0644); }, SaveFileFault::NotAFile},
    };
    // Mode bits do not hold back a process with root's rights, and both the no-permission case and
    // the read-only folder depend on them. The object stays in scope for all the rounds.
    testing_support::PermissionsApply permissions;
    for (const Case& c : cases) {
        for (const bool readOnly : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (readOnly ? " in a read-only folder" : ""));
            chmod(folder_.Path().c_str(), 0755);
            std::filesystem::remove_all(folder_.Path());
            std::filesystem::create_directory(folder_.Path());
            WriteRaw(BackupPath(), WriteGameDataText(PlayedRecord()));
            c.spoil(SavePath());
            // Renaming a file needs write permission on its folder, not on the file. Mode 0555
            // still allows looking up and reading entries, so the backup can be loaded but the bad
            // file cannot be moved.
            if (readOnly) chmod(folder_.Path().c_str(), 0555);

            const auto loaded = Store::LoadGameData(kFileName);
            // Restored before the first ASSERT, because a failed ASSERT leaves the test at once
            // and the folder would stay read-only for the clean-up.
            chmod(folder_.Path().c_str(), 0755);
            ASSERT_TRUE(loaded.record.has_value());
            EXPECT_TRUE(loaded.fromBackup);
            ASSERT_EQ(loaded.unreadable.size(), 1u);
            EXPECT_EQ(loaded.unreadable[0].path, SavePath());
            EXPECT_EQ(loaded.unreadable[0].fault, c.fault);
            if (readOnly) {
                // When the move fails, the fault is still reported, but keptAs is empty and the
                // entry stays under its own name.
                EXPECT_FALSE(loaded.unreadable[0].keptAs.has_value());
                EXPECT_TRUE(loaded.setAside.empty());
                EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(SavePath())));
            } else {
                ASSERT_TRUE(loaded.unreadable[0].keptAs.has_value());
                EXPECT_EQ(loaded.setAside, std::vector<std::string>{*loaded.unreadable[0].keptAs});
                EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(SavePath())));
            }
            // The entry is still at the save's name after a read-only round and at the kept name
            // otherwise, so the path is chosen to match.
            std::filesystem::permissions(readOnly ? SavePath() : *loaded.unreadable[0].keptAs,
                                         std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        }
    }
}

// A check of its own makes the store pass over a record it refuses to the backup, keeping the refused file.
TEST_F(StoreFile, UsableCheckFallsBackToTheBackup)
{
    SerializablePuzzleGameData refused = PlayedRecord();
    refused.puzzleString = "A123";
    WriteRaw(SavePath(), WriteGameDataText(refused));
    WriteRaw(BackupPath(), WriteGameDataText(PlayedRecord()));
    // This load must leave the file where it is, as the checked load below reads the same one
    // again.
    const auto plain = Store::LoadGameData(kFileName);
    ASSERT_TRUE(plain.record.has_value());
    EXPECT_EQ(*plain.record, refused) << "without the check the record loads as it is";

    // The check runs on a record that has already parsed. Refusing it has the same outcome as
    // broken JSON: the fault is Damaged, the file is kept as .unreadable and the backup is loaded.
    const auto checked =
        Store::LoadGameData(kFileName, [](const SerializablePuzzleGameData& r) { return HoldsReadablePuzzle(r); });
    ASSERT_TRUE(checked.record.has_value());
    EXPECT_EQ(*checked.record, PlayedRecord());
    EXPECT_TRUE(checked.fromBackup);
    ASSERT_EQ(checked.unreadable.size(), 1u);
    EXPECT_EQ(checked.unreadable[0].fault, Quorvane::UserData::SaveFileFault::Damaged);
    EXPECT_EQ(ReadRaw(SavePath() + ".unreadable"), WriteGameDataText(refused));
}

}  // namespace
