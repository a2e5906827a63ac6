// game_app_test.cpp: the game's loop without a window: keys through the game's table and the on-screen
// buttons, axes, drawing on demand, and the pause that leaving the game makes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/loop/key_bindings.h"
#include "host/storage.h"
#include "tests/host/loop/game_loop_fixture.h"

namespace {

// Ten iterations in: past the first frames of the main menu.
class GameLoop : public loop_test::GameLoopTest {
protected:
    // The base fixture loads the game and runs one iteration itself, so nine more make the ten.
    void SetUp() override
    {
        GameLoopTest::SetUp();
        Frames(9);
    }
    // Holds the chord for one iteration and lets it go for another, so the loop runs once with the
    // key down and once after its release. Text that is no chord fails here, before the empty
    // optional could be dereferenced.
    void Key(const std::string& key)
    {
        const auto chord = host::ParseKeyChord(key);
        ASSERT_TRUE(chord) << key;
        app_.KeyChanged(*chord, true);
        Frames(1);
        app_.KeyChanged(*chord, false);
        Frames(1);
    }
};

TEST_F(GameLoop, KeysActLikeTheirButtonsOnlyWhileThoseCanBePressed)
{
    EXPECT_FALSE(app_.ClickBinding("PlayerController.OnNumber5Pressed")) << "the main menu covers the digits";
    StartPuzzle();
    PuzzleElement* cell = EmptyCell();
    ASSERT_NE(cell, nullptr);
    cube_->selectElement(cell);
    struct Case {
        const char* key;
        std::function<bool()> done;
    };
    // The cases share the selected cell and run in order, each starting from what the last one
    // left. Delete has emptied the cell before Ctrl+6, so a 6 typed by mistake would show. P
    // leaves pencil mode on, which is why 3 and 7 then stand in the cell together.
    const Case cases[] = {
        {"5", [&] { return cell->ContainsValue(5); }},
        {"Backspace", [&] { return cell->isEmpty(); }},
        {"Shift+4", [&] { return cell->ContainsValue(4); }},  // Shift is part of typing a digit on some layouts
        {"Delete", [&] { return cell->isEmpty(); }},
        {"Ctrl+6", [&] { return cell->isEmpty(); }},  // Ctrl turns a digit into a shortcut the game has not
        {"P", [&] { return cube_->IsPencilMode(); }},
        {"3", [&] { return cell->ContainsValue(3); }},
        {"7", [&] { return cell->ContainsValue(3) && cell->ContainsValue(7); }},
    };
    for (const Case& c : cases) {
        Key(c.key);
        EXPECT_TRUE(c.done()) << c.key;
    }
}

TEST_F(GameLoop, AKeyWhoseButtonIsNotShownDoesNothing)
{
    StartPuzzle();
    // The puzzle's saved form is compared before and after the key, so a change to anything it
    // records would show.
    const std::string before = cube_->CreatePuzzleSaveGameString();
    // This table holds Z alone, bound to a name that ClickBinding refuses below: the key is known,
    // but its press finds nothing to act on.
    const host::KeyBindings bindings = {host::PressBinding("Z", "PlayerController.NoSuchButton")};
    app_.SetKeyBindings(bindings);
    Key("Z");
    EXPECT_EQ(cube_->CreatePuzzleSaveGameString(), before);
    EXPECT_FALSE(app_.ClickBinding("PlayerController.NoSuchButton"));
}

TEST_F(GameLoop, HeldDirectionKeysDriveTheAxesUntilReleased)
{
    auto press = [&](const char* key, bool down) { app_.KeyChanged(*host::ParseKeyChord(key), down); };
    // A reference to the scene's own input state, so each check reads what the latest iteration
    // left there.
    const auto& axes = app_.GetScene().input;
    press("ArrowLeft", true);
    press("W", true);
    Frames(1);
    EXPECT_EQ(axes.Axis("Horizontal"), -1.0f);
    EXPECT_EQ(axes.Axis("Vertical"), 1.0f);
    press("D", true);  // both ways at once cancel out
    Frames(1);
    EXPECT_EQ(axes.Axis("Horizontal"), 0.0f);
    press("ArrowLeft", false);
    Frames(1);
    EXPECT_EQ(axes.Axis("Horizontal"), 1.0f);
    // D and W are still down here and their releases never arrive, so both axes return to zero
    // only if the cancel itself drops the held keys.
    app_.CancelInput();  // leaving the game lets go of every key
    Frames(1);
    EXPECT_EQ(axes.Axis("Horizontal"), 0.0f);
    EXPECT_EQ(axes.Axis("Vertical"), 0.0f);
    // The stick's -0.5 and the key's -1 would add up to -1.5; the axis stops at -1.
    app_.SetAxis("Horizontal", -0.5f);  // a stick; a key adds to it, within the axis's range
    press("A", true);
    Frames(1);
    EXPECT_EQ(axes.Axis("Horizontal"), -1.0f);
}

TEST_F(GameLoop, DrawsWhatTheSceneAsksForAndAfterEveryResize)
{
    EXPECT_GT(renderer_.draws, 0);
    EXPECT_EQ(app_.DrawnFrames(), renderer_.draws);
    EXPECT_EQ(renderer_.lastWidth, 540);
    app_.Resize(600, 800);
    EXPECT_TRUE(app_.Frame(now_ += 1.0 / 30.0)) << "a resize is drawn at once";
    EXPECT_EQ(renderer_.lastWidth, 600);
    EXPECT_EQ(renderer_.lastHeight, 800);
    // The counting renderer reports its own running count as the draw calls, so equality shows
    // that the statistics come from the latest drawing.
    EXPECT_EQ(app_.LastStats().drawCalls, renderer_.draws);

    app_.AttachRenderer(nullptr);
    // With a redraw asked for, an unchanged picture cannot be the reason that Frame returns false.
    app_.RequestRedraw();
    EXPECT_FALSE(app_.Frame(now_ += 1.0 / 30.0)) << "nothing to present without a renderer";
}

TEST_F(GameLoop, PausingSavesThePuzzleAndStopsTheLoopUntilResumed)
{
    StartPuzzle();
    const long before = app_.Iterations();
    app_.SetPaused(true);
    EXPECT_TRUE(host::FileExists(host::DataFolder() + "/puzzledata.json")) << "closing the window would lose the game";
    // The fixture's clock moves on during these three calls. The exact count after resuming shows
    // that the paused time is not made up with extra iterations.
    Frames(3);
    EXPECT_EQ(app_.Iterations(), before);
    app_.SetPaused(false);
    Frames(3);
    EXPECT_EQ(app_.Iterations(), before + 3);
}

TEST(KeyChords, ParseAndPrintTheSameNames)
{
    struct Case {
        const char* text;
        bool valid;
        unsigned modifiers;
    };
    const Case cases[] = {
        {"7", true, host::kNoModifier},          {"Ctrl+Z", true, host::kCtrl},
        {"Ctrl+Shift+Z", true, host::kCtrl | host::kShift}, {"ArrowLeft", true, host::kNoModifier},
        {"z", false, 0},                          {"Alt+Z", false, 0},
        {"Ctrl+", false, 0},                      {"F13", false, 0},
    };
    for (const Case& c : cases) {
        const auto chord = host::ParseKeyChord(c.text);
        ASSERT_EQ(chord.has_value(), c.valid) << c.text;
        // Rows that must not parse end here, so their modifiers value is never compared.
        if (!chord) continue;
        EXPECT_EQ(chord->modifiers, c.modifiers) << c.text;
        EXPECT_EQ(host::ToString(*chord), c.text);
    }
}

}  // namespace
