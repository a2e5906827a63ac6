// window_lifecycle_test.cpp: the window manager's close and minimise reach the game as pauses that save
// the puzzle in progress.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "game/register_components.h"
#include "host/headless.h"
#include "host/resources.h"
#include "host/storage.h"
#include "tests/desktop/picture_checks.h"
#include "tests/desktop/window_run.h"
#include "tests/support/temp_folder.h"

namespace {

// Both games start a puzzle and then say so; nothing has been saved at that point.
const char* kGameScript = R"(wait-shown NewGameButton
wait 3
press NewGameButton
wait 5
press StartPuzzleButton
wait 5
try-press InstructionsCloseButton
wait 5
signal %1$s/playing
%2$s
)";

std::string GameScript(const std::string& folder, const std::string& rest)
{
    char text[2048];
    std::snprintf(text, sizeof text, kGameScript, folder.c_str(), rest.c_str());
    return text;
}

const char* kCloseDriver = R"(D=%1$s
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
    std::ofstream(folder.File("game.txt")) << GameScript(d, "wait 300\nsignal " + d + "/still-running\nquit");
    char text[2048];
    std::snprintf(text, sizeof text, kCloseDriver, d.c_str(), HEXALUME_DESKTOP_FIXTURES);
    std::ofstream(folder.File("drive.sh")) << text;

    const auto run = desktop_test::RunScriptInDisplay(folder.File("drive.sh"), folder.File("data"));
    if (run.status == desktop_test::RunStatus::NoDisplay) GTEST_SKIP() << "no display server: " << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(host::FileExists(folder.File("saved-before-close"))) << "nothing to compare with: saved earlier";
    EXPECT_TRUE(host::FileExists(folder.File("data/puzzledata.json")));
    EXPECT_FALSE(host::FileExists(folder.File("still-running")));
}

// Minimised, the game saves; restored, it goes on (its script reaches the end only if it runs again).
const char* kMinimiseDriver = R"(D=%1$s
"$HEXALUME_GAME" --size 540x960 --script "$D/game.txt" &
game=$!
for i in $(seq 1200); do [ -e "$D/playing" ] && break; kill -0 $game 2>/dev/null || exit 1; sleep 0.05; done
[ -e "$D/playing" ] || { kill $game; exit 1; }
[ -e "$HEXALUME_DATA_DIR/puzzledata.json" ] && touch "$D/saved-before-minimise"
wid=$(xdotool search --onlyvisible --name '^Hexalume$' | head -1)
python3 %2$s/set_window_state.py "$wid" iconic
for i in $(seq 200); do [ -e "$HEXALUME_DATA_DIR/puzzledata.json" ] && break; sleep 0.05; done
[ -e "$HEXALUME_DATA_DIR/puzzledata.json" ] && touch "$D/saved-when-minimised"
python3 %2$s/set_window_state.py "$wid" normal
touch "$D/restored"
for i in $(seq 400); do kill -0 $game 2>/dev/null || break; sleep 0.05; done
kill -0 $game 2>/dev/null && { echo "the game did not go on after being restored"; kill $game; exit 1; }
wait $game
)";

TEST(WindowMinimise, MinimisingPausesTheGameSoItIsSavedAndRestoringResumesIt)
{
    testing_support::TempFolder folder;
    const std::string d = folder.Path();
    std::ofstream(folder.File("game.txt")) << GameScript(d, "wait-file " + d + "/restored\nwait 3\nquit");
    char text[2048];
    std::snprintf(text, sizeof text, kMinimiseDriver, d.c_str(), HEXALUME_DESKTOP_FIXTURES);
    std::ofstream(folder.File("drive.sh")) << text;

    const auto run = desktop_test::RunScriptInDisplay(folder.File("drive.sh"), folder.File("data"));
    if (run.status == desktop_test::RunStatus::NoDisplay) GTEST_SKIP() << "no display server: " << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(host::FileExists(folder.File("saved-before-minimise"))) << "nothing to compare with: saved earlier";
    EXPECT_TRUE(host::FileExists(folder.File("saved-when-minimised")));
}

// Resized by the window system, the game lays its canvases out for the new size at once.
const char* kResizeDriver = R"(D=%1$s
"$HEXALUME_GAME" --size 540x960 --script "$D/game.txt" &
game=$!
for i in $(seq 1200); do [ -e "$D/menu" ] && break; kill -0 $game 2>/dev/null || exit 1; sleep 0.05; done
[ -e "$D/menu" ] || { kill $game; exit 1; }
wid=$(xdotool search --onlyvisible --name '^Hexalume$' | head -1)
xdotool windowsize --sync "$wid" %2$d %3$d
touch "$D/resized"
wait $game
)";

TEST(WindowResize, TheCanvasesAreLaidOutForTheNewSize)
{
    constexpr int kWidth = 700, kHeight = 800;
    testing_support::TempFolder folder;
    const std::string d = folder.Path();
    std::ofstream(folder.File("game.txt")) << "wait-shown NewGameButton\nwait 3\nsignal " << d << "/menu\nwait-file " << d
                                           << "/resized\nwait 5\nscreenshot " << d << "/resized.png\nquit\n";
    char text[2048];
    std::snprintf(text, sizeof text, kResizeDriver, d.c_str(), kWidth, kHeight);
    std::ofstream(folder.File("drive.sh")) << text;
    const auto run = desktop_test::RunScriptInDisplay(folder.File("drive.sh"), folder.File("data"));
    if (run.status == desktop_test::RunStatus::NoDisplay) GTEST_SKIP() << "no display server: " << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const desktop_test::Picture picture = desktop_test::LoadPicture(folder.File("resized.png"));
    ASSERT_EQ(picture.width, kWidth);
    ASSERT_EQ(picture.height, kHeight);

    // The same game started at the first size and then given the second.
    testing_support::TempFolder data;
    host::SetDataFolder(data.Path());
    std::ifstream in(host::ResourceFolder() + "/scene.json");
    std::ostringstream scene;
    scene << in.rdbuf();
    host::HeadlessHost replica(540, 960);
    host::ComponentRegistry registry;
    RegisterGameComponents(registry);
    ASSERT_TRUE(replica.Load(scene.str(), registry).ok);
    replica.StepFor(0.3f);
    replica.SetScreenSize(kWidth, kHeight);
    replica.StepFor(0.2f);
    EXPECT_GT(desktop_test::CheckCanvases(replica.GetScene(), picture, 12), 200);
}

}  // namespace
