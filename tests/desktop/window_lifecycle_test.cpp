// window_lifecycle_test.cpp: the window manager's close and minimise reach the game as pauses that save
// the puzzle in progress.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/script.h"
#include "host/storage.h"
#include "tests/desktop/picture_checks.h"
#include "tests/desktop/replica.h"
#include "tests/desktop/window_run.h"
#include "tests/support/temp_folder.h"

namespace {

// The games start a puzzle and then say so; nothing has been saved at that point.
std::string GameScript(const std::string& folder, const std::string& rest)
{
    return std::string("wait-shown NewGameButton\nwait 3\n") + app::kStartPuzzleScript + "signal " + folder +
           "/playing\n" + rest + "\n";
}

// A driver starts the game in the background on the script game.txt of folder D, waits until the game
// signals `ready` in D, finds its window ($wid), runs `body` and waits for the game to end.
std::string Driver(const std::string& folder, const std::string& ready, const std::string& body)
{
    return "D='" + folder + "'\n" +
           "\"$HEXALUME_GAME\" --size 540x960 --script \"$D/game.txt\" &\n"
           "game=$!\n"
           "for i in $(seq 1200); do [ -e \"$D/" + ready + "\" ] && break; kill -0 $game 2>/dev/null || exit 1; sleep 0.05; done\n"
           "[ -e \"$D/" + ready + "\" ] || { kill $game; exit 1; }\n"
           "wid=$(xdotool search --onlyvisible --name '^Hexalume$' | head -1)\n" +
           body + "wait $game\n";
}

TEST(WindowClose, ClosingTheWindowPausesTheGameSoItIsSavedThenEndsIt)
{
    testing_support::TempFolder folder;
    const std::string d = folder.Path();
    std::ofstream(folder.File("game.txt")) << GameScript(d, "wait 300\nsignal " + d + "/still-running\nquit");
    std::ofstream(folder.File("drive.sh")) << Driver(d, "playing", R"([ -e "$HEXALUME_DATA_DIR/puzzledata.json" ] && touch "$D/saved-before-close"
python3 )" HEXALUME_DESKTOP_FIXTURES R"(/close_window.py "$wid" || { kill $game; exit 1; }
)");

    const auto run = desktop_test::RunScriptInDisplay(folder.File("drive.sh"), folder.File("data"));
    if (run.status == desktop_test::RunStatus::NoDisplay) GTEST_SKIP() << "no display server: " << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(host::FileExists(folder.File("saved-before-close"))) << "nothing to compare with: saved earlier";
    EXPECT_TRUE(host::FileExists(folder.File("data/puzzledata.json")));
    EXPECT_FALSE(host::FileExists(folder.File("still-running")));
}

// Minimised, the game saves; restored, it goes on (its script reaches the end only if it runs again).
const char* kMinimiseBody = R"([ -e "$HEXALUME_DATA_DIR/puzzledata.json" ] && touch "$D/saved-before-minimise"
python3 )" HEXALUME_DESKTOP_FIXTURES R"(/set_window_state.py "$wid" iconic
for i in $(seq 200); do [ -e "$HEXALUME_DATA_DIR/puzzledata.json" ] && break; sleep 0.05; done
[ -e "$HEXALUME_DATA_DIR/puzzledata.json" ] && touch "$D/saved-when-minimised"
python3 )" HEXALUME_DESKTOP_FIXTURES R"(/set_window_state.py "$wid" normal
touch "$D/restored"
for i in $(seq 400); do kill -0 $game 2>/dev/null || break; sleep 0.05; done
kill -0 $game 2>/dev/null && { echo "the game did not go on after being restored"; kill $game; exit 1; }
)";

TEST(WindowMinimise, MinimisingPausesTheGameSoItIsSavedAndRestoringResumesIt)
{
    testing_support::TempFolder folder;
    const std::string d = folder.Path();
    std::ofstream(folder.File("game.txt")) << GameScript(d, "wait-file " + d + "/restored\nwait 3\nquit");
    std::ofstream(folder.File("drive.sh")) << Driver(d, "playing", kMinimiseBody);

    const auto run = desktop_test::RunScriptInDisplay(folder.File("drive.sh"), folder.File("data"));
    if (run.status == desktop_test::RunStatus::NoDisplay) GTEST_SKIP() << "no display server: " << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(host::FileExists(folder.File("saved-before-minimise"))) << "nothing to compare with: saved earlier";
    EXPECT_TRUE(host::FileExists(folder.File("saved-when-minimised")));
}

// Resized by the window system, the game lays its canvases out for the new size at once.
TEST(WindowResize, TheCanvasesAreLaidOutForTheNewSize)
{
    constexpr int kWidth = 700, kHeight = 800;
    testing_support::TempFolder folder;
    const std::string d = folder.Path();
    std::ofstream(folder.File("game.txt")) << "wait-shown NewGameButton\nwait 3\nsignal " << d << "/menu\nwait-file " << d
                                           << "/resized\nwait 5\nscreenshot " << d << "/resized.png\nquit\n";
    std::ofstream(folder.File("drive.sh")) << Driver(d, "menu",
                                                     "xdotool windowsize --sync \"$wid\" " + std::to_string(kWidth) + " " +
                                                         std::to_string(kHeight) + "\ntouch \"$D/resized\"\n");
    const auto run = desktop_test::RunScriptInDisplay(folder.File("drive.sh"), folder.File("data"));
    if (run.status == desktop_test::RunStatus::NoDisplay) GTEST_SKIP() << "no display server: " << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const desktop_test::Picture picture = desktop_test::LoadPicture(folder.File("resized.png"));
    ASSERT_EQ(picture.width, kWidth);
    ASSERT_EQ(picture.height, kHeight);

    // The same game started at the first size and then given the second.
    testing_support::TempFolder data;
    host::SetDataFolder(data.Path());
    const auto replica = desktop_test::StartReplica(540, 960);
    replica->StepFor(0.3f);
    replica->SetScreenSize(kWidth, kHeight);
    replica->StepFor(0.2f);
    EXPECT_GT(desktop_test::CheckCanvases(replica->GetScene(), picture, 12), 200);
}

}  // namespace

// A logout (SIGHUP), a kill (SIGTERM) or Ctrl+C (SIGINT) saves the game in progress and ends it cleanly.
TEST(WindowSignals, EachStopSignalSavesTheGameThenEndsIt)
{
    for (const char* signal : {"TERM", "HUP", "INT"}) {
        SCOPED_TRACE(signal);
        testing_support::TempFolder folder;
        const std::string d = folder.Path();
        std::ofstream(folder.File("game.txt")) << GameScript(d, "wait 300\nsignal " + d + "/still-running\nquit");
        std::ofstream(folder.File("drive.sh"))
            << Driver(d, "playing", std::string(R"([ -e "$HEXALUME_DATA_DIR/puzzledata.json" ] && touch "$D/saved-before-signal"
kill -)") + signal + " $game\n");
        const auto run = desktop_test::RunScriptInDisplay(folder.File("drive.sh"), folder.File("data"));
        if (run.status == desktop_test::RunStatus::NoDisplay) GTEST_SKIP() << "no display server: " << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_FALSE(host::FileExists(folder.File("saved-before-signal"))) << "nothing to compare with: saved earlier";
        EXPECT_TRUE(host::FileExists(folder.File("data/puzzledata.json")));
        EXPECT_FALSE(host::FileExists(folder.File("still-running")));
    }
}
