// puzzle_link_window_test.cpp: the desktop game opened with a puzzle link on its command line: the linked
// puzzle is offered first, made, saved under its link and shared by printing; a bad link is only told.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/storage.h"
#include "tests/desktop/window_run.h"
#include "tests/support/temp_folder.h"

namespace {

// Runs the game with `arguments`, ended after two minutes should a screen it waits for never show.
desktop_test::RunResult RunBounded(const testing_support::TempFolder& folder, const std::string& arguments)
{
    const std::string launcher = folder.File("run.sh");
    std::ofstream(launcher) << "exec timeout 120 \"$HEXALUME_GAME\" " << arguments << "\n";
    return desktop_test::RunScriptInDisplay(launcher, folder.File("data"));
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(GameWindow, APuzzleLinkOnTheCommandLineIsOfferedMadeSavedAndShared)
{
    testing_support::TempFolder folder;
    // The picture of the menu is for looking at; the run is checked by what it prints and saves.
    std::ofstream(folder.File("link.txt"))
        << "wait-shown SharedPuzzleButton\nwait 5\nscreenshot " << folder.File("menu.png") << "\n"
        << "press SharedPuzzleButton\nwait-shown InstructionsCloseButton\nwait 3\npress InstructionsCloseButton\n"
           "wait 10\nscreenshot "
        << folder.File("game.png") << "\n"
        << "press MenuButton\nwait-shown SharePuzzleButton\nwait 3\npress SharePuzzleButton\n"
           "wait-shown MessageBoxOkButton\nwait 3\npress MessageBoxOkButton\nwait 3\n"
           "press MenuButton\nwait-shown SaveAndExitButton\nwait 3\npress SaveAndExitButton\n"
           "wait-shown QuitGameButton\nwait 3\nquit\n";
    const auto run = RunBounded(
        folder, "--size 540x960 --puzzle 'https://example.org/hexalume/#daily=2026-12-24' --script " + folder.File("link.txt"));
    if (run.status == desktop_test::RunStatus::NoDisplay) GTEST_SKIP() << "no display server: " << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Puzzle link: #daily=2026-12-24\n"), std::string::npos) << run.output;
    EXPECT_NE(ReadAll(folder.File("data/puzzleorigin.json")).find("daily=2026-12-24"), std::string::npos)
        << "the saved game is the linked daily puzzle";
    EXPECT_TRUE(host::FileExists(folder.File("game.png")));
}

TEST(GameWindow, ABadPuzzleLinkOnTheCommandLineIsToldAndIgnored)
{
    testing_support::TempFolder folder;
    std::ofstream(folder.File("bad.txt")) << "wait-shown MessageBoxOkButton\nwait 3\npress MessageBoxOkButton\n"
                                             "wait-shown NewGameButton\nwait 3\nsignal "
                                          << folder.File("menu-shown") << "\nquit\n";
    const auto run = RunBounded(folder, "--size 540x960 --puzzle '#daily=<script>alert(1)</script>' --script " +
                                            folder.File("bad.txt"));
    if (run.status == desktop_test::RunStatus::NoDisplay) GTEST_SKIP() << "no display server: " << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(host::FileExists(folder.File("menu-shown"))) << run.output;
    EXPECT_FALSE(host::FileExists(folder.File("data/puzzleorigin.json"))) << "nothing was saved";
}

}  // namespace
