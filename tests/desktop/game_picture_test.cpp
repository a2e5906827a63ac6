// game_picture_test.cpp: the real game in the real window, played by script from the main menu into a
// puzzle and turned with the keys; each screenshot is checked against the same game run without a window.
#include <gtest/gtest.h>

#include <fstream>

#include "app/script.h"
#include "cube_view/cube_aids_view.h"
#include "cube_view/puzzle_cube_controller.h"
#include "game/register_components.h"
#include "host/loop/headless.h"
#include "host/resources.h"
#include "host/storage.h"
#include "host/ui.h"
#include "host/ui_layout.h"
#include "tests/desktop/picture_checks.h"
#include "tests/desktop/replica.h"
#include "tests/desktop/window_run.h"
#include "tests/support/temp_folder.h"

namespace {

using desktop_test::Near;
using desktop_test::Picture;

constexpr int kWidth = 540, kHeight = 960;
constexpr int kTurnFrames = 12;

// The pictures: the main menu, the puzzle just started, and the cube after an arrow key was held.
std::string Script(const std::string& d)
{
    return "wait 5\nscreenshot " + d + "/menu.png\n" + app::kStartPuzzleScript + "screenshot " + d +
           "/play.png\nhold ArrowRight " + std::to_string(kTurnFrames) + "\nwait 3\nscreenshot " + d +
           "/turned.png\nquit\n";
}

class GamePicture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new testing_support::TempFolder;
        const std::string& d = folder_->Path();
        std::ofstream(folder_->File("play.txt")) << Script(d);
        const std::string data = folder_->File("data");
        const auto run = desktop_test::RunGame("--size " + std::to_string(kWidth) + "x" + std::to_string(kHeight) +
                                                   " --script " + folder_->File("play.txt"),
                                               data);
        noDisplay_ = run.status == desktop_test::RunStatus::NoDisplay;
        exitCode_ = run.exitCode;
        output_ = run.output;
    }
    static void TearDownTestSuite() { delete folder_; }
    void SetUp() override
    {
        if (noDisplay_) GTEST_SKIP() << "no display server could be started: " << output_;
        ASSERT_EQ(exitCode_, 0) << output_;
        host::SetDataFolder(data_.Path());
        replica_ = desktop_test::StartReplica(kWidth, kHeight);
        replica_->StepFor(0.3f);
    }
    Picture Shot(const std::string& name) const
    {
        Picture p = desktop_test::LoadPicture(folder_->File(name));
        EXPECT_EQ(p.width, kWidth);
        EXPECT_EQ(p.height, kHeight);
        return p;
    }
    void StartPuzzle()
    {
        ASSERT_TRUE(replica_->PressButton("NewGameButton"));
        replica_->StepFor(0.2f);
        ASSERT_TRUE(replica_->PressButton("StartPuzzleButton"));
        replica_->StepFor(0.2f);
        replica_->PressButton("InstructionsCloseButton");
        replica_->StepFor(0.2f);
    }
    // Samples near the corners of every tile turned toward the camera: wherever no canvas element lies
    // over them, they show the tile's face colour, its hint colour, the selection colour or one of the
    // highlight tints of either (the digits a random difficulty adds stay in the middle of their cells).
    // Returns how many were compared.
    int CheckTiles(const Picture& picture)
    {
        host::Scene& scene = replica_->GetScene();
        const host::Vec3 camera = scene.mainCamera->WorldPosition();
        std::vector<host::Rect> covered;
        host::ForEachUiElement(scene, [&](const host::Node& node, const host::Rect& rect) {
            if (node.Get<host::UIImage>() || node.Get<host::UIText>()) covered.push_back(rect);
        });
        auto material = [&](const std::string& name) { return scene.materials.at(name)->color; };
        int compared = 0;
        for (const host::Node* tile : Tiles()) {
            const host::Mat4 m = tile->WorldMatrix();
            const host::Vec3 normal = -glm::normalize(host::Vec3(m[2]));  // tiles are seen from their local -z
            if (glm::dot(normal, glm::normalize(camera - tile->WorldPosition())) < 0.35f) continue;
            const int side = SideOf(*tile);
            CubeAidsView& aids = scene.FindComponent<PuzzleCubeController>()->AidsView();
            const host::Color allowed[7] = {material("Face" + std::to_string(side)), material("Hint" + std::to_string(side)),
                                            material("Selected"), aids.HouseMaterial(side, false)->color,
                                            aids.HouseMaterial(side, true)->color,
                                            aids.SameDigitMaterial(side, false)->color,
                                            aids.SameDigitMaterial(side, true)->color};
            // A tenth of a cell inside the selection frame's inner edge (0.40): a sample on its antialiased
            // edge would depend on where the rasteriser puts its samples.
            for (host::Vec2 corner : {host::Vec2(-0.3f, -0.3f), host::Vec2(0.3f, 0.3f)}) {
                const host::Vec2 at = replica_->ScreenPointOf(host::Vec3(m * host::Vec4(corner, 0, 1)));
                if (at.x < 3 || at.y < 3 || at.x > kWidth - 3 || at.y > kHeight - 3) continue;
                bool hidden = false;
                for (const host::Rect& r : covered) hidden = hidden || r.Contains(at);
                if (hidden) continue;
                ++compared;
                const host::Color got = picture.At(int(at.x), int(at.y));
                bool known = false;
                for (const host::Color& c : allowed) known = known || Near(got, c);
                EXPECT_TRUE(known)
                    << "face " << side << " tile " << tile->Name() << " at " << at.x << "," << at.y << ": " << got.r
                    << "," << got.g << "," << got.b;
            }
        }
        return compared;
    }
    std::vector<const host::Node*> Tiles()
    {
        std::vector<const host::Node*> tiles;
        const host::Node* cube = replica_->GetScene().FindActive("PuzzleCube");
        for (const auto& child : cube->Children())
            if (child->Get<host::BoxCollider>()) tiles.push_back(child.get());
        return tiles;
    }
    // The face a tile belongs to, by the name of the template it was made from ("TileSide3").
    int SideOf(const host::Node& tile) const
    {
        const std::string& name = tile.Name();
        return name.empty() ? 0 : name.back() - '0';
    }

    static testing_support::TempFolder* folder_;
    static bool noDisplay_;
    static int exitCode_;
    static std::string output_;
    testing_support::TempFolder data_;
    std::unique_ptr<host::HeadlessHost> replica_;
};
testing_support::TempFolder* GamePicture::folder_ = nullptr;
bool GamePicture::noDisplay_ = false;
int GamePicture::exitCode_ = -1;
std::string GamePicture::output_;

TEST_F(GamePicture, TheMainMenuIsDrawnWhereItsLayoutPutsIt)
{
    const Picture menu = Shot("menu.png");
    EXPECT_GT(desktop_test::CheckCanvases(replica_->GetScene(), menu, 12), 200);
}

TEST_F(GamePicture, APuzzleShowsTheCubeInItsStartOrientationUnderTheButtons)
{
    StartPuzzle();
    const Picture play = Shot("play.png");
    EXPECT_GT(CheckTiles(play), 150);
    EXPECT_GT(desktop_test::CheckCanvases(replica_->GetScene(), play, 12), 10);  // the buttons carry texts and pictures
}

TEST_F(GamePicture, HoldingAnArrowKeyTurnsTheCubeOneStepPerFrame)
{
    StartPuzzle();
    // As the window's script holds the key: down in the first iteration, up after kTurnFrames.
    ASSERT_TRUE(replica_->KeyDown("ArrowRight"));
    for (int i = 0; i < kTurnFrames; ++i) replica_->Step();
    replica_->KeyUp("ArrowRight");
    replica_->Step();
    EXPECT_GT(CheckTiles(Shot("turned.png")), 150);
}

}  // namespace

namespace {

TEST(GameWindow, TheQuitButtonEndsTheGame)
{
    testing_support::TempFolder folder;
    std::ofstream(folder.File("quit.txt")) << "wait-shown QuitGameButton\nwait 3\npress QuitGameButton\nwait 90\n"
                                              "signal " << folder.File("still-running") << "\nquit\n";
    const auto run = desktop_test::RunGame("--size 540x960 --script " + folder.File("quit.txt"), folder.File("data"));
    if (run.status == desktop_test::RunStatus::NoDisplay) GTEST_SKIP() << "no display server: " << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(host::FileExists(folder.File("still-running"))) << "the game went on after its quit button";
}

}  // namespace
