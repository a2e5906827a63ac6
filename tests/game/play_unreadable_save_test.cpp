// play_unreadable_save_test.cpp: saved games that cannot be used as they stand: each is told to the player
// with its cause, kept aside, and the backup serves wherever it can.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/game/play_session.h"
#include "tests/support/file_permissions.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;

// Path of the text node inside the message box, in the form PlaySession::Text takes. The tests
// compare that text with whole sentences, so a change of wording in the game must be repeated
// here.
const char* const kBox = "MenuCanvas/MessageBoxPanel/MessageBoxText";
// Brackets nested far past a recursive parser's stack (200 KB), as a member followed by another: growing
// the object's members copies the nested value, one call per level.
const std::string kDeep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + ",\"b\":1}";

// Builds an unfinished game on a library puzzle. The number counts from zero and must be a valid
// index into folders.Puzzles(), while the title on screen counts from one: InProgress(folders, 1)
// shows as "#2".
SerializablePuzzleGameData InProgress(const GameFolders& folders, int puzzle)
{
    SerializablePuzzleGameData record;
    record.currentPuzzle = puzzle;
    record.isPuzzleComplete = false;
    record.isFirstPlay = false;
    record.numberOfPlays = 4;
    record.alreadyPlayedList = {puzzle};
    record.puzzleString = play_test::SavedStringFromLibrary(folders.Puzzles()[size_t(puzzle)], {10, 20, 30, 100});
    return record;
}

// True when some file of the data folder holds exactly these bytes.
bool Kept(const GameFolders& folders, const std::string& bytes)
{
    // Looks at contents and ignores names, so the check holds wherever the game has moved the
    // file, as long as not a byte was changed.
    for (const auto& [name, content] : folders.DataFiles()) {
        if (content == bytes) return true;
    }
    return false;
}

// With the main menu up, a drag across the screen must not reach the cube behind it.
void ExpectMenuHoldsThePointer(PlaySession& s)
{
    // The rotation is compared exactly, without a tolerance, because a drag that the menu holds
    // back must leave it untouched rather than nearly the same.
    const host::Quat before = s.cube->GetNode().localRotation;
    s.Drag({100, 1700}, {0, -300});
    EXPECT_EQ(s.cube->GetNode().localRotation, before) << "the main menu is not modal";
}

// Puzzle strings that do not read back as a whole cube, each in an otherwise valid record.
struct BadString {
    const char* name;
    // Receives the record's readable string and returns the spoiled one. Some makers ignore the
    // argument, others cut or alter it so that the rest stays plausible.
    std::function<std::string(const std::string& good)> make;
};
// A cube has 6 faces of 81 cells, 486 in all, so the zeros have the full length yet hold no game.
// The stray character replaces one character and keeps the length, so a check of length alone
// would accept it; ':' comes right after '9' in ASCII, just outside the digits.
const BadString kBadStrings[] = {
    {"a few characters", [](const std::string&) { return std::string("A123"); }},
    {"empty", [](const std::string&) { return std::string(); }},
    {"a cleared cube", [](const std::string&) { return std::string(486, '0'); }},
    {"cut short by one cell", [](const std::string& good) { return good.substr(0, good.size() - 1); }},
    {"a stray character at cell 200",
     [](const std::string& good) { return good.substr(0, 200) + ":" + good.substr(201); }},
};

// A record whose puzzle string does not read holds no game: it is set aside at the start, as a file that
// does not parse would be, so that the backup behind it can be continued.
TEST(PlayUnreadableSave, UnreadablePuzzleStringContinuesFromTheBackupAndSaysSo)
{
    for (const BadString& bad : kBadStrings) {
        SCOPED_TRACE(bad.name);
        GameFolders folders;
        // The two records use different puzzles so that the title tells which one was loaded: "#2"
        // is the backup, "#3" would be the broken save.
        const SerializablePuzzleGameData good = InProgress(folders, 1);
        SerializablePuzzleGameData broken = InProgress(folders, 2);
        broken.puzzleString = bad.make(broken.puzzleString);
        folders.WriteRaw("puzzledata.json.bak", WriteGameDataText(good));
        folders.WriteRecord(broken);
        // Read before the session starts, because the start moves this file away and the bytes are
        // needed later for comparison.
        const std::string brokenBytes = folders.ReadRaw("puzzledata.json");

        // The session comes after the files are in place, since the saved game is read as it
        // starts.
        PlaySession s;
        EXPECT_EQ(s.ShownPanels(), (std::vector<std::string>{"MainMenuPanel", "MessageBoxPanel"}));
        EXPECT_EQ(s.Text(kBox), "Your last save is damaged and could not be read, so the save before it was restored. "
                                "The damaged file was kept as puzzledata.json.unreadable.");
        ASSERT_TRUE(s.Press("MessageBoxOkButton"));
        // The copy kept aside must equal the broken file byte for byte, so that nothing the player
        // might still recover is lost.
        EXPECT_EQ(folders.ReadRaw("puzzledata.json.unreadable"), brokenBytes);
        ASSERT_TRUE(s.Press("ContinuePuzzle"));
        EXPECT_TRUE(s.ShownPanels().empty());
        EXPECT_EQ(s.cube->CreatePuzzleSaveGameString(), good.puzzleString);
        // The 13 characters include the line break after the number, so "#2" cannot be mistaken
        // for "#20".
        EXPECT_EQ(s.Title().substr(0, 13), "Hexalume- #2\n");

        // The next save goes in front of the backup, which stays the good one.
        ASSERT_TRUE(s.Press("MenuButton"));
        // Leaving through the menu writes a save. No move was made since continuing, so the new
        // save must hold the same puzzle string as the backup.
        ASSERT_TRUE(s.Press("SaveAndExitButton"));
        SerializablePuzzleGameData saved;
        ASSERT_TRUE(ReadGameDataText(folders.ReadRaw("puzzledata.json"), saved));
        EXPECT_EQ(saved.currentPuzzle, 1);
        EXPECT_EQ(saved.puzzleString, good.puzzleString);
        // If the save had pushed the damaged record into the backup's place, the one good copy
        // would be gone; equal bytes show that the backup was not rewritten with anything else.
        EXPECT_EQ(folders.ReadRaw("puzzledata.json.bak"), WriteGameDataText(good));
        EXPECT_TRUE(Kept(folders, brokenBytes));
    }
}

TEST(PlayUnreadableSave, UnreadablePuzzleStringWithoutABackupIsCorruptAndNeverPlayed)
{
    for (const BadString& bad : kBadStrings) {
        SCOPED_TRACE(bad.name);
        GameFolders folders;
        // Same spoiled strings as in the test before, but with no backup to fall back on, so there
        // is nothing to continue.
        SerializablePuzzleGameData broken = InProgress(folders, 2);
        broken.puzzleString = bad.make(broken.puzzleString);
        folders.WriteRecord(broken);
        const std::string brokenBytes = folders.ReadRaw("puzzledata.json");

        PlaySession s;
        EXPECT_EQ(s.ShownPanels(), (std::vector<std::string>{"MainMenuPanel", "MessageBoxPanel"}));
        EXPECT_EQ(s.Text(kBox), "Your saved game is damaged and could not be read, so the game starts afresh. "
                                "The damaged file was kept as puzzledata.json.unreadable.");
        ASSERT_TRUE(s.Press("MessageBoxOkButton"));
        EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"MainMenuPanel"});
        // With no readable record the button must be hidden, or the player could start a game that
        // does not exist.
        EXPECT_FALSE(s.Active("MenuCanvas/MainMenuPanel/ContinuePuzzle"));
        ExpectMenuHoldsThePointer(s);
        // All 486 cells count as empty, which shows that reading stopped without leaving the cells
        // before the fault, such as the first 200, on the cube.
        EXPECT_EQ(s.cube->GetEmptySpaces(), 486) << "a part of the unreadable cube is on show";
        // Pausing is a moment at which a running game is saved. With no game loaded it must write
        // nothing, which the check for the save file below confirms.
        s.App().Pause(true);
        s.App().Pause(false);
        EXPECT_TRUE(Kept(folders, brokenBytes));
        EXPECT_FALSE(std::filesystem::exists(folders.SaveFile())) << "the unreadable record is kept aside";
    }
}

TEST(PlayUnreadableSave, BackupAloneServesWhenTheSaveIsMissing)
{
    GameFolders folders;
    const SerializablePuzzleGameData good = InProgress(folders, 2);
    folders.WriteRaw("puzzledata.json.bak", WriteGameDataText(good));
    PlaySession s;
    // The menu stands alone, without a message box: a save that does not exist is not a damaged
    // one, so the backup is used silently.
    EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"MainMenuPanel"});
    ASSERT_TRUE(s.Active("MenuCanvas/MainMenuPanel/ContinuePuzzle"));
    ASSERT_TRUE(s.Press("ContinuePuzzle"));
    EXPECT_TRUE(s.ShownPanels().empty());
    EXPECT_EQ(s.cube->CreatePuzzleSaveGameString(), good.puzzleString);
    EXPECT_EQ(s.Title().substr(0, 13), "Hexalume- #3\n");
}

TEST(PlayUnreadableSave, PlayCountAtItsLimitStaysThere)
{
    GameFolders folders;
    SerializablePuzzleGameData record = InProgress(folders, 2);
    // One more play would overflow a signed int, which is undefined behaviour in C++, so the count
    // has to stop at INT_MAX.
    record.numberOfPlays = INT_MAX;
    folders.WriteRecord(record);
    PlaySession s;
    ASSERT_TRUE(s.Press("ContinuePuzzle"));
    // Pausing makes the game write its save, so the count can be read back from the file without
    // leaving the session.
    s.App().Pause(true);
    SerializablePuzzleGameData saved;
    ASSERT_TRUE(ReadGameDataText(folders.ReadRaw("puzzledata.json"), saved));
    EXPECT_EQ(saved.numberOfPlays, INT_MAX);
}

// Files that cannot be read at all, each told with its cause; the backup serves when there is one.
TEST(PlayUnreadableSave, EveryUnreadableSaveIsToldWithItsCause)
{
    // One row of the table: how the save is spoiled and what the player must then be told.
    struct Case {
        const char* name;
        std::function<void(const GameFolders&)> spoil;
        // Serves twice: it decides whether a good backup is written, and whether Continue must be
        // offered. The row with a damaged backup says false and writes that backup itself.
        bool backup;
        std::string message;
        bool readOnlyFolder = false;
    };
    // Breaks off in the middle of a member name, as a write that was interrupted would.
    const auto damaged = [](const GameFolders& f) { f.WriteRaw("puzzledata.json", "{\"currentPuzzle\":3,\"isPuz"); };
    // The record itself is valid, so the missing permission is the sole reason it cannot be read,
    // and the message must say so instead of calling it damaged.
    const auto locked = [](const GameFolders& f) {
        f.WriteRecord(InProgress(f, 1));
        chmod(f.SaveFile().c_str(), 0);
    };
    const auto folder = [](const GameFolders& f) { std::filesystem::create_directory(f.SaveFile()); };
    // Opening a FIFO for reading normally waits for a writer, so a start that opens it without
    // checking its type would hang. A failed ASSERT here leaves just this lambda, and the loop
    // goes on.
    const auto fifo = [](const GameFolders& f) { ASSERT_EQ(mkfifo(f.SaveFile().c_str(), 0644), 0); };
    // Parses as JSON but describes no game, so it has to be treated as damaged rather than as a
    // record full of defaults.
    const auto empty = [](const GameFolders& f) { f.WriteRaw("puzzledata.json", "{}"); };
    const auto nested = [](const GameFolders& f) { f.WriteRaw("puzzledata.json", kDeep); };
    // The puzzle string stays good, so the numbers alone make this record unusable. INT_MIN is no
    // valid index, and negating it or subtracting one overflows.
    const auto lowest = [](const GameFolders& f) {
        SerializablePuzzleGameData record = InProgress(f, 1);
        record.currentPuzzleDifficulty = record.currentPuzzle = record.numberOfPlays = INT_MIN;
        record.alreadyPlayedList = {INT_MIN};
        f.WriteRecord(record);
    };
    // Stretches a valid record to 3 GiB with zero bytes that take hardly any disk space. The cast
    // comes before the shift because 3 << 30 does not fit a 32-bit int. Reading the whole file
    // into memory would be very costly.
    const auto sparse = [](const GameFolders& f) {
        f.WriteRecord(InProgress(f, 1));
        ASSERT_EQ(truncate(f.SaveFile().c_str(), off_t(3) << 30), 0);
    };
    // Reading /dev/zero never reaches an end, so the type of the link's target must be checked
    // before any reading. What is moved aside is the link, not the device.
    const auto device = [](const GameFolders& f) { ASSERT_EQ(symlink("/dev/zero", f.SaveFile().c_str()), 0); };
    const std::string damagedRestored = "Your last save is damaged and could not be read, so the save before it was "
                                        "restored. The damaged file was kept as puzzledata.json.unreadable.";
    const std::string damagedAfresh = "Your saved game is damaged and could not be read, so the game starts afresh. "
                                      "The damaged file was kept as puzzledata.json.unreadable.";
    // The expected texts follow the backup: "Your last save" and "restored" when one serves, "Your
    // saved game" and "afresh" when none does. The middle part names the cause, and the end tells
    // where the file went.
    const Case cases[] = {
        {"an empty object with a backup", empty, true, damagedRestored},
        {"an empty object", empty, false, damagedAfresh},
        {"every number at its lowest with a backup", lowest, true, damagedRestored},
        {"nested brackets with a backup", nested, true, damagedRestored},
        {"nested brackets", nested, false, damagedAfresh},
        {"a huge sparse file with a backup", sparse, true, damagedRestored},
        {"a link to a device with a backup", device, true,
         "Your last save could not be read because it is not a file but a folder or a special entry, so the "
         "save before it was restored. It was moved aside as puzzledata.json.unreadable."},
        {"damaged", damaged, false,
         "Your saved game is damaged and could not be read, so the game starts afresh. "
         "The damaged file was kept as puzzledata.json.unreadable."},
        {"damaged with a damaged backup",
         [&](const GameFolders& f) {
             // The backup "[]" is valid JSON but an array, not an object, so it too fails to read
             // and the message has to mention both files.
             damaged(f);
             f.WriteRaw("puzzledata.json.bak", "[]");
         },
         false,
         "Your saved game is damaged and could not be read, and neither could its backup, so the game starts "
         "afresh. The damaged file was kept as puzzledata.json.unreadable."},
        {"damaged with a backup", damaged, true,
         "Your last save is damaged and could not be read, so the save before it was restored. "
         "The damaged file was kept as puzzledata.json.unreadable."},
        {"no permission", locked, false,
         "Your saved game could not be opened because the game is not allowed to read it, so the game starts "
         "afresh. The file was kept as puzzledata.json.unreadable."},
        {"no permission with a backup", locked, true,
         "Your last save could not be opened because the game is not allowed to read it, so the save before it "
         "was restored. The file was kept as puzzledata.json.unreadable."},
        {"a folder with a backup", folder, true,
         "Your last save could not be read because it is not a file but a folder or a special entry, so the "
         "save before it was restored. It was moved aside as puzzledata.json.unreadable."},
        {"a FIFO with a backup", fifo, true,
         "Your last save could not be read because it is not a file but a folder or a special entry, so the "
         "save before it was restored. It was moved aside as puzzledata.json.unreadable."},
        {"a folder", folder, false,
         "Your saved game could not be read because it is not a file but a folder or a special entry, so the "
         "game starts afresh. It was moved aside as puzzledata.json.unreadable."},
        {"damaged in a read-only folder", damaged, false,
         "Your saved game is damaged and could not be read, so the game starts afresh. It could not be moved "
         "aside (the data folder may be read-only) and was left as it is.",
         true},
        {"damaged with a backup in a read-only folder", damaged, true,
         "Your last save is damaged and could not be read, so the save before it was restored. It could not be "
         "moved aside (the data folder may be read-only) and was left as it is.",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolders folders;
        // The backup holds puzzle index 2, shown as "#3", while the spoiled records built by
        // InProgress hold index 1, so the title proves that the backup was loaded.
        if (c.backup) folders.WriteRaw("puzzledata.json.bak", WriteGameDataText(InProgress(folders, 2)));
        // Spoiling must come before the folder loses its write permission, since no file could be
        // created in it afterwards.
        c.spoil(folders);
        testing_support::PermissionsApply permissions;
        // Mode 0555 still lets files be listed and read but not created or renamed, so the game
        // can read the save and the backup yet cannot move the damaged file aside.
        if (c.readOnlyFolder) chmod(folders.DataPath().c_str(), 0555);
        {
            // The inner block ends the session before the permissions are restored, so whatever it
            // does while closing still meets the folder as the case set it up.
            PlaySession s;
            EXPECT_EQ(s.ShownPanels(), (std::vector<std::string>{"MainMenuPanel", "MessageBoxPanel"}));
            EXPECT_EQ(s.Text(kBox), c.message);
            // Each case goes on after a failure, so that one run shows every case that fails.
            EXPECT_TRUE(s.Press("MessageBoxOkButton"));
            EXPECT_EQ(s.ShownPanels(), std::vector<std::string>{"MainMenuPanel"});
            ExpectMenuHoldsThePointer(s);
            EXPECT_EQ(s.Active("MenuCanvas/MainMenuPanel/ContinuePuzzle"), c.backup);
            // Pressing is part of the condition, so if the button fails the checks on the game
            // behind it are skipped.
            if (c.backup && s.Press("ContinuePuzzle")) {
                EXPECT_TRUE(s.ShownPanels().empty());
                EXPECT_EQ(s.Title().substr(0, 13), "Hexalume- #3\n");
            }
        }
        // Gives the folder its write permission back, without which its entries could not be
        // removed.
        chmod(folders.DataPath().c_str(), 0755);
        // The locked file has mode 0 and by now usually another name, so the loop goes through the
        // entries instead of naming one. The owner's rights are added to those already set.
        for (const auto& entry : std::filesystem::directory_iterator(folders.DataPath())) {
            if (entry.is_symlink()) continue;  // a link to a device: its target is not ours to change
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add);
        }
    }
}

// Every file beside the saved game nested past a parser's stack: the start goes on, tells what it set
// aside, and the saved game continues.
TEST(PlayUnreadableSave, DeeplyNestedSideFilesAreToldAndTheSavedGameContinues)
{
    GameFolders folders;
    const SerializablePuzzleGameData record = InProgress(folders, 2);
    folders.WriteRecord(record);
    // All five files are spoiled at once, so the start must get past each of them and gather what
    // it has to tell in a single message box.
    for (const char* name :
         {"settings.json", "gamerecord.json", "puzzletimer.json", "undohistory.json", "puzzleorigin.json"})
        folders.WriteRaw(name, kDeep);

    PlaySession s;
    EXPECT_EQ(s.ShownPanels(), (std::vector<std::string>{"MainMenuPanel", "MessageBoxPanel"}));
    // One notice carries several messages, so the checks look for a sentence each instead of
    // comparing the whole text, and print the notice when one is not found.
    const std::string notice = s.Text(kBox);
    EXPECT_NE(notice.find("Your settings could not be read"), std::string::npos) << notice;
    EXPECT_NE(notice.find("Your statistics could not be read"), std::string::npos) << notice;
    EXPECT_NE(notice.find("The time of your saved puzzle could not be read"), std::string::npos) << notice;
    // The files checked here are the three the notice speaks of. For the undo history and the
    // puzzle origin the test asks no more than that the start and the saved game survive them.
    for (const char* name : {"settings.json", "gamerecord.json", "puzzletimer.json"})
        EXPECT_EQ(folders.ReadRaw(std::string(name) + ".unreadable"), kDeep) << name;
    ASSERT_TRUE(s.Press("MessageBoxOkButton"));
    ASSERT_TRUE(s.Press("ContinuePuzzle"));
    // The saved game itself was readable, so it must come back complete even though its timer and
    // undo files did not.
    EXPECT_EQ(s.cube->CreatePuzzleSaveGameString(), record.puzzleString);
    EXPECT_EQ(s.Title().substr(0, 13), "Hexalume- #3\n");
}

}  // namespace
