// real_events_test.cpp: X input events (xdotool) reaching the game through GLFW: clicks land on the
// buttons under the pointer, and a key press switches pencil mode.
#include <gtest/gtest.h>

#include <fstream>

#include "host/loop/headless.h"
#include "host/render/sprites.h"
#include "host/resources.h"
#include "host/storage.h"
#include "host/ui.h"
#include "host/ui_layout.h"
#include "tests/desktop/picture_checks.h"
#include "tests/desktop/replica.h"
#include "tests/desktop/window_run.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

// The game says when each state is reached, the driver when its events are sent.
const char* kGameScript = R"(wait-shown NewGameButton
wait 3
signal %1$s/menu
wait-file %1$s/clicked-new
wait-shown StartPuzzleButton
wait 3
screenshot %1$s/select.png
wait-file %1$s/clicked-start
wait-shown InstructionsCloseButton
wait 3
signal %1$s/instructions
wait-file %1$s/clicked-close
wait-hidden InstructionsCloseButton
wait 3
signal %1$s/playing
wait-file %1$s/keyed
wait 10
screenshot %1$s/play.png
quit
)";

// Positions are X screen coordinates (origin top-left), relative to the window.
const char* kDriver = R"(D=%1$s
"$HEXALUME_GAME" --size %2$dx%3$d --script "$D/game.txt" &
game=$!
await() {
  for i in $(seq 1200); do [ -e "$1" ] && return 0; kill -0 $game 2>/dev/null || break; sleep 0.05; done
  echo "gave up waiting for $1"; kill $game 2>/dev/null; exit 1
}
await "$D/menu"
wid=$(xdotool search --onlyvisible --name '^Hexalume$' | head -1)
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }
click %4$d %5$d
touch "$D/clicked-new"
await "$D/select.png"
click %6$d %7$d
touch "$D/clicked-start"
await "$D/instructions"
click %8$d %9$d
touch "$D/clicked-close"
await "$D/playing"
xdotool key p
touch "$D/keyed"
wait $game
)";

// The game without a window, started with its own empty data folder: where the buttons are.
class Replica {
public:
    Replica()
    {
        host::SetDataFolder(data_.Path());
        host_ = desktop_test::StartReplica(kWidth, kHeight);
        host_->StepFor(0.3f);
    }
    host::Scene& GetScene() { return host_->GetScene(); }
    bool Press(const std::string& button)
    {
        const bool pressed = host_->PressButton(button);
        host_->StepFor(0.3f);
        return pressed;
    }
    // Where the player would click a button, in X coordinates of the window (origin top-left).
    std::pair<int, int> ClickPoint(const std::string& button)
    {
        const host::Node* node = GetScene().FindActive(button);
        EXPECT_NE(node, nullptr) << button;
        if (node == nullptr) return {-1, -1};
        const host::Vec2 c = host::ScreenRectOf(*node).Centre();
        return {int(c.x), kHeight - int(c.y)};
    }

private:
    testing_support::TempFolder data_;
    std::unique_ptr<host::HeadlessHost> host_;
};

TEST(RealEvents, ClicksAndKeysFromTheWindowSystemReachTheGame)
{
    ASSERT_EQ(std::system("command -v xdotool >/dev/null"), 0) << "xdotool is missing (scripts/install-deps.sh)";
    Replica replica;
    const auto newGame = replica.ClickPoint("NewGameButton");
    ASSERT_TRUE(replica.Press("NewGameButton"));
    const auto start = replica.ClickPoint("StartPuzzleButton");
    ASSERT_TRUE(replica.Press("StartPuzzleButton"));
    const auto close = replica.ClickPoint("InstructionsCloseButton");
    ASSERT_TRUE(replica.Press("InstructionsCloseButton"));
    const host::Node* pencil = replica.GetScene().FindActive("PencilButton");
    ASSERT_NE(pencil, nullptr);
    const host::Node* picture = pencil->Find("EmbeddedImage");
    ASSERT_NE(picture, nullptr);
    const host::Rect pencilRect = host::ScreenRectOf(*picture);
    const host::Color badge = host::render::kSpriteBadge * picture->Get<host::UIImage>()->color;

    testing_support::TempFolder folder;
    const std::string d = folder.Path();
    char text[2048];
    std::snprintf(text, sizeof text, kGameScript, d.c_str());
    std::ofstream(folder.File("game.txt")) << text;
    std::snprintf(text, sizeof text, kDriver, d.c_str(), kWidth, kHeight, newGame.first, newGame.second, start.first,
                  start.second, close.first, close.second);
    std::ofstream(folder.File("drive.sh")) << text;
    const auto run = desktop_test::RunScriptInDisplay(folder.File("drive.sh"), folder.File("data"));
    if (run.status == desktop_test::RunStatus::NoDisplay) GTEST_SKIP() << "no display server: " << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // The click on "New Game" opened the selection panel: the window shows what a replica shows after it.
    Replica selection;
    ASSERT_TRUE(selection.Press("NewGameButton"));
    const desktop_test::Picture select = desktop_test::LoadPicture(folder.File("select.png"));
    ASSERT_EQ(select.width, kWidth);
    EXPECT_GT(desktop_test::CheckCanvases(selection.GetScene(), select, 12), 200);

    // Pencil mode on shows the pencil on a filled badge.
    const desktop_test::Picture play = desktop_test::LoadPicture(folder.File("play.png"));
    ASSERT_EQ(play.width, kWidth);
    EXPECT_GT(desktop_test::CountNear(play, pencilRect.Centre(), pencilRect.width * 0.45f, badge, 4.0f / 255.0f),
              int(pencilRect.width * pencilRect.height * 0.2f))
        << "the P key did not switch pencil mode on";
}

}  // namespace
