// window_close_test.cpp: closing the window the way a window manager does saves the puzzle in progress.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "host/storage.h"
#include "tests/desktop/window_run.h"
#include "tests/support/temp_folder.h"

namespace {

// Runs the game under a shell driver that closes its window in the middle of a puzzle, then checks
// which files exist. The two scripts meet through files in the temporary folder: the game signals
// that it is playing, and the driver notes whether a save already exists before closing the
// window. The long wait leaves time for the close to arrive.
const char* kGameScript = R"(wait-shown NewGameButton
wait 3
press NewGameButton
wait 5
press StartPuzzleButton
wait 5
try-press InstructionsCloseButton
wait 5
signal %1$s/playing
wait 300
signal %1$s/still-running
quit
)";

// Polls up to 1200 times at 0.05 s, about a minute, and stops early if the game dies. The final
// wait passes the game's exit status on as the script's own.
const char* kDriver = R"(D=%1$s
"$HEXALUME_GAME" --size 540x960 --script "$D/game.txt" &
game=$!
for i in $(seq 1200); do [ -e "$D/playing" ] && break; kill -0 $game 2>/dev/null || exit 1; sleep 0.05; done
[ -e "$D/playing" ] || { kill $game; exit 1; }
[ -e "$HEXALUME_DATA_DIR/puzzledata.json" ] && touch "$D/saved-before-close"
wid=$(xdotool search --onlyvisible --name '^Hexalume$' | head -1)
python3 %2$s/close_window.py "$wid" || { kill $game; exit 1; }
wait $game
)";

TEST(WindowClose, ClosingTheWindowPausesTheGameSoItIsSavedThenEndsIt)
{
    testing_support::TempFolder folder;
    const std::string d = folder.Path();
    char text[2048];
    std::snprintf(text, sizeof text, kGameScript, d.c_str());
    std::ofstream(folder.File("game.txt")) << text;
    std::snprintf(text, sizeof text, kDriver, d.c_str(), HEXALUME_DESKTOP_FIXTURES);
    std::ofstream(folder.File("drive.sh")) << text;

    const auto run = desktop_test::RunScriptInDisplay(folder.File("drive.sh"), folder.File("data"));
    if (run.status == desktop_test::RunStatus::NoDisplay) GTEST_SKIP() << "no display server: " << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(host::FileExists(folder.File("saved-before-close"))) << "nothing to compare with: saved earlier";
    EXPECT_TRUE(host::FileExists(folder.File("data/puzzledata.json")));
    // This marker would mean the script outlasted its long wait.
    EXPECT_FALSE(host::FileExists(folder.File("still-running")));
}

}  // namespace
