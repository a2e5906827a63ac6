// cube_picture_test.cpp: the real window's picture of the cube and of a canvas, checked against where the
// engine's own projection and layout place them.
#include <gtest/gtest.h>

#include "cube_view/puzzle_cube_controller.h"
#include "game/register_components.h"
#include "host/loop/headless.h"
#include "host/raycast.h"
#include "host/render/sprites.h"
#include "host/storage.h"
#include "host/ui.h"
#include "host/ui_layout.h"
#include "tests/desktop/picture_checks.h"
#include "tests/desktop/window_run.h"

namespace {

using desktop_test::Near;
using desktop_test::Picture;

// Given both to the window's command line and to the headless replica: projected points depend on
// the size, so they would miss the window's pixels if the two differed.
constexpr int kWidth = 540, kHeight = 960;

std::string FixtureText()
{
    return host::ReadTextFile(std::string(HEXALUME_RENDER_FIXTURES) + "/window_scene.json").value_or("");
}

// The same scene, built without a window and put into the state the script leaves the real one in.
struct Replica {
    host::HeadlessHost host{kWidth, kHeight};
    PuzzleCubeController* cube = nullptr;
    // These steps must match kScript: the same entries and the same turns in the same order, X
    // before Y, as rotations do not commute. The load is checked with EXPECT because googletest's
    // ASSERT macros cannot be used in a constructor.
    Replica()
    {
        host::ComponentRegistry registry;
        RegisterGameComponents(registry);
        EXPECT_TRUE(host.Load(FixtureText(), registry).ok);
        host.Step();
        cube = host.GetScene().FindComponent<PuzzleCubeController>();
        cube->GetNode().RotateAround(host::Vec3(0), {1, 0, 0}, -25);
        cube->GetNode().RotateAround(host::Vec3(0), {0, 1, 0}, -25);
        // The third argument tells a final digit from a pencil mark: false here matches the
        // script's plain entry, true below its pencil entry, whose 123456789 becomes nine calls.
        cube->ToggleNumberForPuzzleElement(Cell(0, 4, 4), 4, false, true);
        for (int d = 1; d <= 9; ++d) cube->ToggleNumberForPuzzleElement(Cell(0, 6, 6), d, true, true);
    }
    PuzzleElement* Cell(int side, int x, int y) const { return cube->cubeGrid[side]->grid[x][y]; }
    host::Vec2 Screen(host::Vec3 world) const { return host.ScreenPointOf(world); }
    host::Color Material(const std::string& name) { return host.GetScene().materials.at(name)->color; }
};

// Used as a printf format, with the screenshot's path for its single %s, so a literal percent sign
// would have to be doubled. A turn or an entry changed here has to be changed in Replica as well.
const char* kScript = R"(rotate 1 0 0 -25
rotate 0 1 0 -25
enter 0 4 4 4
enter 0 6 6 123456789 pencil
wait 3
screenshot %s
quit
)";

class CubePicture : public ::testing::Test {
protected:
    // The window runs once for the whole suite, and the tests share its picture through the static
    // members. Nothing is asserted here; the outcome is kept so that SetUp can skip or fail each
    // test with the run's output.
    static void SetUpTestSuite()
    {
        const std::string shot = desktop_test::TempFile("cube.png", "");
        char script[512];
        std::snprintf(script, sizeof script, kScript, shot.c_str());
        const std::string scriptPath = desktop_test::TempFile("cube.txt", script);
        const auto run = desktop_test::RunGame("--size " + std::to_string(kWidth) + "x" + std::to_string(kHeight) +
                                               " --scene " + HEXALUME_RENDER_FIXTURES "/window_scene.json --script " +
                                               scriptPath);
        noDisplay_ = run.status == desktop_test::RunStatus::NoDisplay;
        output_ = run.output;
        exitCode_ = run.exitCode;
        if (!noDisplay_) picture_ = desktop_test::LoadPicture(shot);
    }
    void SetUp() override
    {
        // Checked first, because without a display no picture was loaded and the checks below
        // would fail for a reason that has nothing to do with the drawing.
        if (noDisplay_) GTEST_SKIP() << "no display server could be started: " << output_;
        ASSERT_EQ(exitCode_, 0) << output_;
        ASSERT_EQ(picture_.width, kWidth);
        ASSERT_EQ(picture_.height, kHeight);
    }
    static Picture picture_;
    static bool noDisplay_;
    static int exitCode_;
    static std::string output_;
    Replica replica_;
};
Picture CubePicture::picture_;
bool CubePicture::noDisplay_ = false;
int CubePicture::exitCode_ = -1;
std::string CubePicture::output_;

using desktop_test::CountNear;

TEST_F(CubePicture, EveryFaceTurnedToTheCameraShowsItsTilesWhereTheyProject)
{
    const host::Vec3 camera = replica_.host.GetScene().mainCamera->WorldPosition();
    int facesSeen = 0, samples = 0;
    for (int side = 0; side < PuzzleCubeController::SIDES; ++side) {
        PuzzleElement* centreCell = replica_.Cell(side, 4, 4);
        // The normal is turned with the cube into world space; its dot product with the unit
        // direction to the camera is the cosine of the angle between them. The limit 0.15 leaves
        // out faces turned more than about 81 degrees away.
        const host::Vec3 normal = replica_.cube->GetNode().TransformVector(centreCell->GetNormal());
        const host::Vec3 toCamera = glm::normalize(camera - centreCell->elementBackground->WorldPosition());
        if (glm::dot(normal, toCamera) < 0.15f) continue;  // hidden, or too edge-on for clean samples
        ++facesSeen;
        const host::Color colour = replica_.Material("Face" + std::to_string(side));
        for (int x : {1, 3, 5, 7})
            for (int y : {0, 2, 5, 8}) {
                if (side == 0 && (x == 6 || x == 4) && (y == 6 || y == 4)) continue;  // cells with digits
                const host::Vec2 at = replica_.Screen(replica_.Cell(side, x, y)->elementBackground->WorldPosition());
                if (at.x < 0 || at.y < 0 || at.x >= kWidth || at.y >= kHeight) continue;  // the cube overfills the window
                ++samples;
                EXPECT_TRUE(Near(picture_.At(int(at.x), int(at.y)), colour))
                    << "face " << side << " cell " << x << "," << y << " at " << at.x << "," << at.y;
            }
    }
    EXPECT_EQ(facesSeen, 3) << "the start orientation shows the front, left and top faces";
    // Three faces with 16 cells each give at most 48 samples. Asking for more than 20 keeps the
    // test from passing when most points fall outside the window.
    EXPECT_GT(samples, 20);

    const host::Color background = replica_.host.GetScene().mainCamera->Get<host::Camera>()->background;
    EXPECT_TRUE(Near(picture_.At(2, kHeight - 3), background));
    EXPECT_TRUE(Near(picture_.At(kWidth - 3, kHeight - 3), background));
}

TEST_F(CubePicture, AFinalDigitReadsTheRightWayRoundFromOutside)
{
    // The digit 4 has its upright stroke on the right: the darkest column of its pixels lies right of its middle.
    const host::Color ink = replica_.Material("TextNormal");
    const host::Vec2 centre = replica_.Screen(replica_.Cell(0, 4, 4)->elementBackground->WorldPosition());
    const int r = 20;
    // One bucket for each pixel column from 20 left of the centre to 20 right, 41 in all. The
    // bounds start crossed, lo at 40 and hi at 0, so that the first ink pixel sets both.
    std::vector<int> columns(2 * r + 1, 0);
    int lo = 2 * r, hi = 0, total = 0;
    for (int dx = -r; dx <= r; ++dx)
        for (int dy = -r; dy <= r; ++dy) {
            if (!Near(picture_.At(int(centre.x) + dx, int(centre.y) + dy), ink, 0.08f)) continue;
            ++columns[size_t(dx + r)];
            lo = std::min(lo, dx + r);
            hi = std::max(hi, dx + r);
            ++total;
        }
    ASSERT_GT(total, 30) << "no digit drawn in the cell";
    // The column with the most ink is compared with the middle of the inked span, not with the
    // cell's centre, so a digit slightly off centre still passes. With ink from column 8 to 30 the
    // middle is 19: an upright at 24 passes, its mirror image at 14 fails.
    const int peak = int(std::max_element(columns.begin(), columns.end()) - columns.begin());
    EXPECT_GT(peak, (lo + hi) / 2) << "the digit is mirrored";
}

TEST_F(CubePicture, EveryPencilMarkIsDrawnAtItsGlyphNode)
{
    const host::Color ink = replica_.Material("TextPencil");
    const PuzzleElement* cell = replica_.Cell(0, 6, 6);
    ASSERT_EQ(cell->valueNodes.size(), 9u);
    for (const auto& entry : cell->valueNodes) {
        // The place comes from the replica's node for that value, so a mark that is missing or
        // drawn elsewhere leaves its spot without enough ink.
        const host::Vec2 at = replica_.Screen(entry.numberObj->WorldPosition());
        EXPECT_GT(CountNear(picture_, at, 4, ink, 0.1f), 2) << "pencil mark " << entry.value;
    }
}

TEST_F(CubePicture, CanvasShowsRoundedPanelTextAndPicture)
{
    host::Scene& scene = replica_.host.GetScene();
    const host::Node* banner = scene.FindActive("Banner");
    ASSERT_NE(banner, nullptr);
    const host::Rect rect = host::ScreenRectOf(*banner);
    const host::Color colour = banner->Get<host::UIImage>()->color;
    // Inside the panel below its text and left of its picture; just inside a corner lies the rounding.
    EXPECT_TRUE(Near(picture_.At(int(rect.x + rect.width * 0.3f), int(rect.y + rect.height * 0.25f)), colour));
    EXPECT_FALSE(Near(picture_.At(int(rect.x + 2), int(rect.y + 2)), colour, 0.1f));

    const host::Rect text = host::ScreenRectOf(*scene.FindActive("BannerText"));
    // A reach of 0.4 of the height stays short of the rectangle's upper and lower edges, which are
    // 0.5 away. Counting near-white pixels shows text only while the panel itself is not near
    // white.
    EXPECT_GT(CountNear(picture_, text.Centre(), text.height * 0.4f, host::Color(1.0f), 0.02f), 50);

    const host::Rect icon = host::ScreenRectOf(*scene.FindActive("MenuIcon"));
    EXPECT_GT(CountNear(picture_, icon.Centre(), icon.width * 0.4f, host::render::kSpriteInk, 0.03f), 50);
}

}  // namespace
