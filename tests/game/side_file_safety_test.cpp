// side_file_safety_test.cpp: every file of the data folder, read through the store or beside it, survives
// text nested past any parser's stack, huge files and entries that are not files, and a saved record that
// reads but holds no game gives way to its backup.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "records/game_record.h"
#include "game/origin_store.h"
#include "game/settings.h"
#include "game/undo_history.h"
#include "tests/game/data_folder_fixture.h"

namespace {

using game_test::DataFolderTest;
using game_test::PlayedRecord;

template <typename Record>
using StoreOf = Quorvane::UserData::UserGameData<Record>;

// Enough brackets to overflow a recursive parser's stack many times over (200 KB).
const std::string kBrackets = std::string(100000, '[') + std::string(100000, ']');
// The same inside an object with a member after it: growing the object's members copies the nested
// value, and that copy recurses once per level.
const std::string kDeep = "{\"a\":" + kBrackets + ",\"b\":1}";

// One kind of file through the store: its name and the text of a good record for its backup.
struct StoreFileKind {
    const char* name;
    std::string goodText;
    // Loads the file through the store: whether the backup served and what was set aside.
    std::function<std::pair<bool, std::vector<std::string>>()> load;
    std::function<bool()> save;
};

template <typename Record>
StoreFileKind Kind(const char* name, const Record& good)
{
    return {name, WriteGameDataText(good),
            [name] {
                const auto loaded = StoreOf<Record>::LoadGameData(name);
                return std::make_pair(loaded.record.has_value() && loaded.fromBackup, loaded.setAside);
            },
            [name, good] { return StoreOf<Record>::SaveGameData(name, good).ok; }};
}

std::vector<StoreFileKind> EveryStoreFile()
{
    GameSettings settings;
    settings.theme = "dark";
    UndoHistoryRecord undo;
    undo.puzzle = 41;
    undo.cube = PlayedRecord().puzzleString;
    GameRecord record;
    PlayedGame game;
    game.started = "2026-05-01";
    record.Add(game);
    PlayTimerData timer;
    timer.game = 1;
    timer.puzzle = 41;
    timer.seconds = 26;
    return {Kind("puzzledata.json", PlayedRecord()), Kind("settings.json", settings),
            Kind("undohistory.json", undo), Kind("gamerecord.json", record), Kind("puzzletimer.json", timer)};
}

using SideFiles = DataFolderTest;

// A file of nested brackets is damaged like any other: set aside byte for byte, the backup serves, and
// the next save neither parses it nor keeps it as the backup.
TEST_F(SideFiles, DeeplyNestedFilesAreSetAsideAndTheBackupServes)
{
    for (const StoreFileKind& kind : EveryStoreFile()) {
        for (const std::string& bytes : {kBrackets, kDeep}) {
            SCOPED_TRACE(std::string(kind.name) + " " + bytes.substr(0, 8));
            std::filesystem::remove_all(folder_.Path());
            std::filesystem::create_directory(folder_.Path());
            const std::string path = folder_.File(kind.name);
            WriteRaw(path, bytes);
            WriteRaw(path + ".bak", kind.goodText);

            const auto [fromBackup, setAside] = kind.load();
            EXPECT_TRUE(fromBackup);
            ASSERT_EQ(setAside.size(), 1u);
            EXPECT_EQ(ReadRaw(setAside[0]), bytes);

            // The backup itself nested too deep: neither is believed, both are kept.
            WriteRaw(path, bytes);
            WriteRaw(path + ".bak", bytes);
            const auto [neither, bothAside] = kind.load();
            EXPECT_FALSE(neither);
            EXPECT_EQ(bothAside.size(), 2u);

            // In place at a save, it is moved aside rather than read, and the backup stays as it was.
            WriteRaw(path, bytes);
            WriteRaw(path + ".bak", kind.goodText);
            ASSERT_TRUE(kind.save());
            EXPECT_EQ(ReadRaw(path + ".bak"), kind.goodText);
        }
    }
}

// Whatever is at a store file's name, loading answers at once: a file far beyond any save's size is not
// read, a link to a device is not opened.
TEST_F(SideFiles, HugeFilesAndDevicesAreSetAsideUnread)
{
    for (const StoreFileKind& kind : EveryStoreFile()) {
        SCOPED_TRACE(kind.name);
        const std::string path = folder_.File(kind.name);
        for (const char* what : {"sparse", "device"}) {
            SCOPED_TRACE(what);
            std::filesystem::remove_all(folder_.Path());
            std::filesystem::create_directory(folder_.Path());
            if (std::string(what) == "sparse") {
                WriteRaw(path, "{}");
                ASSERT_EQ(truncate(path.c_str(), off_t(3) << 30), 0);
            } else {
                ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0);
            }
            WriteRaw(path + ".bak", kind.goodText);
            const auto [fromBackup, setAside] = kind.load();
            EXPECT_TRUE(fromBackup);
            EXPECT_EQ(setAside.size(), 1u);
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path)));
        }
    }
}

// The origin file is read beside the store: nothing at its name may crash or stall the start, and a file
// beyond the size limit is not believed however well formed.
TEST_F(SideFiles, OriginFileReadsAsNoOriginWhateverIsAtItsName)
{
    const std::string path = folder_.File(FILENAME_PUZZLEORIGIN);
    PuzzleOriginRecord huge;
    huge.savedLink = "daily=2026-12-24";
    for (int i = 0; i < 250000; ++i) huge.played.push_back("daily=2026-12-24-and-more-text-" + std::to_string(i));
    const std::string hugeText = WriteOriginRecordText(huge);
    ASSERT_GT(hugeText.size(), host::kMaxDataFileBytes);

    struct Case {
        const char* name;
        std::function<void()> put;
    };
    const Case cases[] = {
        {"nested brackets", [&] { WriteRaw(path, kBrackets); }},
        {"nested in a member", [&] { WriteRaw(path, kDeep); }},
        {"nested in a list", [&] { WriteRaw(path, "{\"played\":" + kBrackets + ",\"solved\":[]}"); }},
        {"a folder", [&] { std::filesystem::create_directory(path); }},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }},
        {"a link to a device", [&] { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); }},
        {"well formed but too large", [&] { WriteRaw(path, hugeText); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder_.Path());
        std::filesystem::create_directory(folder_.Path());
        c.put();
        EXPECT_EQ(LoadOriginRecord("").record, PuzzleOriginRecord{});
    }
    PuzzleOriginRecord good;
    good.savedLink = "daily=2026-12-24";
    good.played = {"daily=2026-12-24"};
    std::filesystem::remove_all(folder_.Path());
    std::filesystem::create_directory(folder_.Path());
    WriteRaw(path, WriteOriginRecordText(good));
    EXPECT_EQ(LoadOriginRecord("").record, good);
}

// The check the game loads its saved record with: a record that reads but holds no game to go back to.
TEST_F(SideFiles, RecordWithoutAGameGivesWayToTheBackup)
{
    SerializablePuzzleGameData lowest = PlayedRecord();
    lowest.currentPuzzleDifficulty = INT_MIN;
    lowest.currentPuzzle = INT_MIN;
    lowest.numberOfPlays = INT_MIN;
    lowest.alreadyPlayedList = {INT_MIN};
    SerializablePuzzleGameData noPuzzle = PlayedRecord();
    noPuzzle.puzzleString.clear();
    SerializablePuzzleGameData madePuzzle = PlayedRecord();
    madePuzzle.currentPuzzle = -1;
    SerializablePuzzleGameData finished = PlayedRecord();
    finished.isPuzzleComplete = true;
    SerializablePuzzleGameData oddDifficulty = PlayedRecord();
    oddDifficulty.currentPuzzleDifficulty = 7;

    struct Case {
        const char* name;
        std::string bytes;
        bool holdsAGame;
    };
    const Case cases[] = {
        {"an empty object", "{}", false},
        {"the default record", WriteGameDataText(SerializablePuzzleGameData()), false},
        {"every number at its lowest", WriteGameDataText(lowest), false},
        {"no puzzle", WriteGameDataText(noPuzzle), false},
        {"a made puzzle without a library number", WriteGameDataText(madePuzzle), true},
        {"a finished puzzle", WriteGameDataText(finished), true},
        {"a difficulty outside the levels", WriteGameDataText(oddDifficulty), true},
    };
    SerializablePuzzleGameData backup = PlayedRecord();
    backup.currentPuzzle = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder_.Path());
        std::filesystem::create_directory(folder_.Path());
        WriteRaw(SavePath(), c.bytes);
        WriteRaw(BackupPath(), WriteGameDataText(backup));
        const auto loaded = game_test::Store::LoadGameData(game_test::kFileName, HoldsAGame);
        ASSERT_TRUE(loaded.record.has_value());
        EXPECT_EQ(loaded.fromBackup, !c.holdsAGame);
        if (c.holdsAGame) {
            EXPECT_TRUE(loaded.setAside.empty());
        } else {
            EXPECT_EQ(*loaded.record, backup);
            ASSERT_EQ(loaded.unreadable.size(), 1u);
            EXPECT_EQ(loaded.unreadable[0].fault, Quorvane::UserData::SaveFileFault::Damaged);
            EXPECT_EQ(ReadRaw(SavePath() + ".unreadable"), c.bytes);
        }
    }
}

}  // namespace
