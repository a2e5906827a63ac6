// settings_test.cpp: the settings file (round trip, unknown members, damage) and the settings panel.
#include <gtest/gtest.h>

#include <filesystem>

#include "cube_view/cube_aids_view.h"
#include "game/settings.h"
#include "game/aids/themes.h"
#include "host/ui.h"
#include "host/ui_layout.h"
#include "tests/game/play_session.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;

// Every on/off setting of the table turned from its default, and the high-contrast theme.
GameSettings AllChanged()
{
    GameSettings s;
    // Walking the table means a new on/off row is covered by the tests below without a change
    // here. The theme row is skipped because it is chosen by name and not by a flag.
    for (const SettingRow& row : SettingsTable())
        if (!row.IsTheme()) row.field(s) = !row.byDefault;
    s.theme = "contrast";
    return s;
}

TEST(SettingsFile, EverySettingSurvivesTheRoundTrip)
{
    const GameSettings cases[] = {GameSettings(), AllChanged()};
    for (const GameSettings& c : cases) {
        GameSettings back;
        // Starts the target with the opposite highlights value, so a reader that succeeded without
        // storing that member would be caught.
        back.aids.highlights = !c.aids.highlights;
        ASSERT_TRUE(ReadGameDataText(WriteGameDataText(c), back));
        EXPECT_EQ(back, c);
    }
    // Pins the exact text of the defaults, member names and order included. The timer is the one
    // flag that starts as true.
    EXPECT_EQ(WriteGameDataText(GameSettings()),
              "{\"highlights\":false,\"conflicts\":false,\"autoRemovePencilMarks\":false,\"fixedPencilSlots\":false,"
              "\"digitsLeft\":false,\"givensApart\":false,\"digitFirst\":false,\"digitReplacesMarks\":false,\"theme\":\"light\","
              "\"timer\":true,\"reduceMotion\":false,\"largerText\":false}");
}

TEST(SettingsFile, UnknownMembersAreIgnoredAndMissingOnesKeepTheirDefaults)
{
    GameSettings s;
    // The unknown members hold an object and an array, so the reader has to skip nested values
    // whole and still find the theme between them.
    ASSERT_TRUE(ReadGameDataText("{\"conflicts\":true,\"sound\":{\"volume\":3},\"theme\":\"dark\",\"x\":[1]}", s));
    EXPECT_TRUE(s.aids.conflicts);
    EXPECT_FALSE(s.aids.highlights);
    EXPECT_FALSE(s.aids.autoRemovePencilMarks);
    EXPECT_EQ(s.theme, "dark");
    // Reads into the same settings, which hold "dark" by now. The unknown name is accepted and
    // replaced by "light", so the old theme does not linger; a theme of the wrong type is refused
    // instead, as the next test shows.
    ASSERT_TRUE(ReadGameDataText("{\"theme\":\"sepia\"}", s));
    EXPECT_EQ(s.theme, "light") << "a theme this game does not have reads as the light one";
}

TEST(SettingsFile, TextsThatAreNotSettingsAreRefused)
{
    // Besides broken JSON and values that are not objects, these cover wrong types: a flag must be
    // true or false, so 1, 0 and "yes" each refuse the whole text.
    for (const char* text : {"", "[]", "{", "{\"highlights\":1}", "{\"theme\":3}", "null", "{\"digitsLeft\":\"yes\"}", "{\"timer\":0}"}) {
        GameSettings s;
        // Conflicts are off by default, so turning them on first shows up a reader that resets the
        // settings before it refuses.
        s.aids.conflicts = true;
        EXPECT_FALSE(ReadGameDataText(text, s)) << text;
        EXPECT_TRUE(s.aids.conflicts) << "a refused text leaves the settings alone: " << text;
    }
}

// The settings in force in the running game and on its cube.
void ExpectInForce(PlaySession& s, const GameSettings& expected)
{
    // The settings take effect in several places: the settings object, the cube's aids, its face
    // materials, the camera background and the play timer. Checking each one catches a value that
    // is stored but not applied.
    EXPECT_EQ(s.Find<PlaySettings>().Settings(), expected);
    EXPECT_EQ(s.cube->aids, expected.aids);
    const Theme& theme = FindTheme(expected.theme);
    EXPECT_EQ(s.cube->normalBackGroundMaterials[0]->color, theme.faces[0]);
    EXPECT_EQ(s.Scene().mainCamera->Get<host::Camera>()->background, theme.background);
    EXPECT_EQ(s.Find<PlayStatistics>().IsPlayTimerShown(), expected.showTimer);
}

TEST(SettingsFile, ADamagedFileIsSetAsideTheDefaultsAreUsedAndThePlayerIsToldOnce)
{
    GameFolders folders;
    // Cut off inside the word false, as a half-written file might be.
    const std::string damaged = "{\"highlights\":fals";
    folders.WriteRaw("settings.json", damaged);
    {
        // The inner scope ends the first run before the second starts; both use the same folders,
        // which must outlive them.
        PlaySession s;
        ASSERT_TRUE(s.Shown("MessageBoxPanel"));
        const std::string told = s.Text("MenuCanvas/MessageBoxPanel/MessageBoxText");
        EXPECT_NE(told.find("settings could not be read"), std::string::npos) << told;
        EXPECT_NE(told.find("default settings"), std::string::npos) << told;
        ExpectInForce(s, GameSettings());
        // The checks in the loop run only for a matching file, so without this flag a missing copy
        // would go unnoticed.
        bool kept = false;
        for (const auto& [name, bytes] : folders.DataFiles()) {
            // rfind with position 0 tests for a prefix: any other file whose name begins with
            // settings.json is taken for the kept copy, and it must hold the damaged bytes
            // unchanged.
            if (name.rfind("settings.json", 0) == 0 && name != "settings.json") {
                EXPECT_EQ(bytes, damaged) << name;
                EXPECT_NE(told.find(name), std::string::npos) << "the message names the kept file";
                kept = true;
            }
        }
        EXPECT_TRUE(kept);
        EXPECT_TRUE(s.Press("MessageBoxOkButton"));
        EXPECT_TRUE(s.Shown("MainMenuPanel"));
    }
    // No setting was changed in the first run, so the silence here does not depend on the player
    // saving new settings.
    PlaySession again;
    EXPECT_FALSE(again.Shown("MessageBoxPanel")) << "told once";
}

TEST(SettingsFile, ADamagedFileWithAGoodBackupGivesTheSettingsSavedBefore)
{
    GameFolders folders;
    GameSettings before;
    before.aids.conflicts = true;
    before.theme = "dark";
    // The backup differs from the defaults in two members, so falling back to the defaults would
    // not pass for reading it.
    folders.WriteRaw("settings.json.bak", WriteGameDataText(before));
    folders.WriteRaw("settings.json", "\x01\x02");
    PlaySession s;
    ASSERT_TRUE(s.Shown("MessageBoxPanel"));
    EXPECT_NE(s.Text("MenuCanvas/MessageBoxPanel/MessageBoxText").find("the ones saved before them"), std::string::npos);
    ExpectInForce(s, before);
}

TEST(SettingsFile, ADamagedSaveAndDamagedSettingsAreToldTogether)
{
    GameFolders folders;
    folders.WriteRaw("settings.json", "nope");
    folders.WriteRaw("puzzledata.json", "nope");
    PlaySession s;
    // Both messages must be in the first box shown, as no button is pressed between start and this
    // read.
    const std::string told = s.Text("MenuCanvas/MessageBoxPanel/MessageBoxText");
    EXPECT_NE(told.find("saved game is damaged and could not be read"), std::string::npos) << told;
    EXPECT_NE(told.find("settings could not be read"), std::string::npos) << told;
}

TEST(SettingsPanel, ChangesTakeEffectAtOnceAndAreKeptForTheNextRun)
{
    GameFolders folders;
    // Declared outside both runs: the first fills it in, the second is compared with it after
    // loading from disk.
    GameSettings chosen;
    {
        PlaySession s;
        ExpectInForce(s, GameSettings());
        EXPECT_FALSE(std::filesystem::exists(folders.DataPath() + "/settings.json")) << "nothing written until a change";
        ASSERT_TRUE(s.Press("SettingsButton"));
        ASSERT_TRUE(s.Shown("SettingsPanel"));
        EXPECT_EQ(s.Text("MenuCanvas/SettingsPanel/ConflictsButton/Label"), "Show conflicts: Off");
        EXPECT_EQ(s.Text("MenuCanvas/SettingsPanel/HighlightsButton/Label"), "Highlights: Off");
        EXPECT_EQ(s.Text("MenuCanvas/SettingsPanel/ThemeButton/Label"), "Theme: Light");
        for (const SettingRow& row : SettingsTable()) {
            // This run starts from the defaults, so one press turns each flag to the value
            // AllChanged gives it. The theme goes round light, dark and high contrast and needs a
            // second press to get there.
            ASSERT_TRUE(s.Press(row.button)) << row.button;
            if (row.IsTheme()) {
                ASSERT_TRUE(s.Press(row.button)) << "light, dark, high contrast";
            }
        }
        chosen = AllChanged();
        EXPECT_EQ(s.Text("MenuCanvas/SettingsPanel/TimerButton/Label"), "Timer: Off");
        ExpectInForce(s, chosen);
        EXPECT_EQ(s.Text("MenuCanvas/SettingsPanel/ConflictsButton/Label"), "Show conflicts: On");
        EXPECT_EQ(s.Text("MenuCanvas/SettingsPanel/ThemeButton/Label"), "Theme: High contrast");
        // The theme has to reach the menu panels as well as the cube that ExpectInForce looks at.
        EXPECT_EQ(s.Node("MenuCanvas/SettingsPanel/Box")->Get<host::UIImage>()->color, FindTheme("contrast").box);
        ASSERT_TRUE(s.Press("SettingsCloseButton"));
        EXPECT_FALSE(s.Shown("SettingsPanel"));
        EXPECT_TRUE(s.Shown("MainMenuPanel"));
    }
    {
        PlaySession s;
        ExpectInForce(s, chosen);
        ASSERT_TRUE(s.Press("SettingsButton"));
        // After a restart the labels say what is in force, and a tap flips the setting it names.
        for (const SettingRow& row : SettingsTable()) {
            const std::string value = row.IsTheme() ? "High contrast" : row.Get(chosen) ? "On" : "Off";
            EXPECT_EQ(s.Text(std::string("MenuCanvas/SettingsPanel/") + row.button + "/Label"),
                      std::string(row.caption) + ": " + value);
        }
        // Conflicts were loaded as on, so this tap must turn them off. A button that started again
        // from the default would turn them on.
        ASSERT_TRUE(s.Press("ConflictsButton"));
        EXPECT_FALSE(s.Find<PlaySettings>().Settings().aids.conflicts);
        EXPECT_EQ(s.Text("MenuCanvas/SettingsPanel/ConflictsButton/Label"), "Show conflicts: Off");
        ASSERT_TRUE(s.Press("ThemeButton"));  // back to light: the panels look as authored again
        ASSERT_TRUE(s.Press("SettingsCloseButton"));
        EXPECT_EQ(s.Node("MenuCanvas/SettingsPanel/Box")->Get<host::UIImage>()->color, FindTheme("light").box);
        EXPECT_EQ(s.Node("MenuCanvas/MainMenuPanel/NewGameButton")->Get<host::UIImage>()->color, FindTheme("light").button);
    }
}

TEST(SettingsPanel, LandscapeScreensGetTheLandscapePanelFromBothMenus)
{
    GameFolders folders;
    // Wider than tall, so the panels whose names end in _LS are the ones expected.
    PlaySession s(1920, 1080);
    ASSERT_TRUE(s.Press("SettingsButton"));
    EXPECT_TRUE(s.Shown("SettingsPanel_LS"));
    ASSERT_TRUE(s.Press("SettingsCloseButton"));
    ASSERT_TRUE(s.Press("NewGameButton"));
    ASSERT_TRUE(s.Press("StartPuzzleButton"));
    // The result is not checked, so the test goes on whether or not there were instructions to
    // close.
    s.Press("InstructionsCloseButton");
    ASSERT_TRUE(s.Press("MenuButton"));
    ASSERT_TRUE(s.Press("SettingsMenuButton"));
    EXPECT_TRUE(s.Shown("SettingsPanel_LS"));
    ASSERT_TRUE(s.Press("SettingsCloseButton"));
    // Closing returns to the menu the settings were opened from: here the in-game menu, not the
    // main one.
    EXPECT_TRUE(s.Shown("InGameMenuPanel_LS"));
}

}  // namespace

namespace {

bool Inside(const host::Rect& r, const host::Rect& box)
{
    // Allows half a pixel on each side for rounding: with the box starting at x = 100, a rectangle
    // starting at 99.6 still counts as inside.
    return r.x >= box.x - 0.5f && r.y >= box.y - 0.5f && r.x + r.width <= box.x + box.width + 0.5f &&
           r.y + r.height <= box.y + box.height + 0.5f;
}

// Settings shares Quit's row, inside the box, and the column of the other buttons stays centred, with the
// Continue button shown or hidden.
TEST(SettingsPanel, TheMainMenuHasSettingsBesideQuitAndKeepsItsColumnCentred)
{
    for (auto [w, h] : std::vector<std::pair<int, int>>{{1080, 1920}, {1920, 1080}}) {
        for (bool withSave : {false, true}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + (withSave ? " with a saved game" : ""));
            // New folders for each of the four combinations, so a saved game written for one does
            // not bring up Continue in the next.
            GameFolders folders;
            if (withSave) {
                SerializablePuzzleGameData record;
                record.currentPuzzle = 1;
                // An unfinished puzzle is what Continue needs; the number and the string are kept
                // in step by taking both from puzzle 1.
                record.isPuzzleComplete = false;
                record.puzzleString = folders.Puzzles()[1];
                folders.WriteRecord(record);
            }
            PlaySession s(w, h);
            const std::string m = std::string("MenuCanvas/MainMenuPanel") + (w > h ? "_LS/" : "/");
            const host::Rect box = host::ScreenRectOf(*s.Node(m + "Box"));
            const host::Rect quit = host::ScreenRectOf(*s.Node(m + "QuitGameButton"));
            // The Settings button is a child of the Quit button's node, so its path runs through
            // Quit.
            const host::Rect settings = host::ScreenRectOf(*s.Node(m + "QuitGameButton/SettingsButton"));
            const host::Rect fresh = host::ScreenRectOf(*s.Node(m + "NewGameButton"));
            EXPECT_TRUE(Inside(quit, box));
            EXPECT_TRUE(Inside(settings, box));
            EXPECT_NEAR(quit.Centre().y, settings.Centre().y, 0.5f);
            EXPECT_LT(settings.x + settings.width, quit.x) << "side by side, apart";
            EXPECT_NEAR(fresh.Centre().x, box.Centre().x, 0.5f);
            // The pair is centred as one: the middle between the left edge of Settings and the
            // right edge of Quit. With Settings at x = 300 and Quit at 560, 220 wide, that is (300
            // + 780) / 2 = 540.
            EXPECT_NEAR((settings.x + quit.x + quit.width) / 2, box.Centre().x, 0.5f);
            EXPECT_EQ(s.Active(m + "ContinuePuzzle"), withSave);
        }
    }
}

}  // namespace
