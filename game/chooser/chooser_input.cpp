// chooser_input.cpp: the chooser's held arrows, keys and typed digits. Numbers wrap round from 9,999 to 1
// and back, as the arrows do.
#include "game/chooser/chooser_input.h"

#include <string>

#include "game/panel_table.h"
#include "host/scene.h"
#include "host/ui.h"
#include "host/ui_layout.h"

namespace {

// Seconds after the last digit within which the next one adds to the number instead of starting anew.
constexpr float kTypingPause = 1.5f;

// -1 for the chooser's left arrow, +1 for its right arrow, 0 for any other button.
int ArrowDirection(const host::Node* button)
{
    const auto* b = button != nullptr ? button->Get<host::UIButton>() : nullptr;
    if (b == nullptr) return 0;
    const std::string& a = b->argument;
    const auto endsWith = [&a](const std::string& tail) {
        return a.size() >= tail.size() && a.compare(a.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (endsWith(",PUZZLELEFT")) return -1;
    if (endsWith(",PUZZLERIGHT")) return 1;
    return 0;
}

// Where the pointer is held down, if it is.
bool HeldPointer(const host::InputState& input, host::Vec2& position)
{
    if (input.mousePresent) {
        position = input.mousePosition;
        return input.mouseHeld;
    }
    if (input.touches.empty()) return false;
    const host::Touch& t = input.touches.front();
    position = t.position;
    return t.phase != host::TouchPhase::Ended && t.phase != host::TouchPhase::Canceled;
}

int KeyDirection(const std::string& key)
{
    if (key == "ArrowLeft" || key == "ArrowDown") return -1;
    if (key == "ArrowRight" || key == "ArrowUp") return 1;
    return 0;
}

}  // namespace

bool ChooserInput::ChooserShown() const
{
    const host::Node* node = View().PanelNode(panels::kSelection);
    if (node == nullptr || !node->ActiveInHierarchy()) return false;
    const Quorvane::UI::QVPanel* panel = Game().FindPanel(panels::kSelection);
    return panel != nullptr && panel->isActive && View().ModalPanel() == panel;
}

void ChooserInput::StepPuzzleNumber(int delta)
{
    Game().RequestFrames(3);
    const int count = View().PuzzleCount();
    Game().ChoosePuzzleNumber(((View().PuzzleNumber() + delta) % count + count) % count);
}

void ChooserInput::OnLateFrame()
{
    host::Scene& scene = Game().Scene();
    const float now = scene.clock.unscaledTime;
    if (!ChooserShown()) {
        hold.Stop();
        heldButton = nullptr;
        heldKey.clear();
        typed.clear();
        return;
    }
    const host::InputState& input = scene.input;

    // An on-screen arrow held down: its own click (on release) is the first step; once the repeats begin
    // the release clicks nothing, so the number stops where the player let go.
    host::Vec2 pointer;
    const bool pointerHeld = HeldPointer(input, pointer);
    if (!heldButton && heldKey.empty() && pointerHeld && ArrowDirection(scene.pressedButton.Get()) != 0) {
        heldButton = scene.pressedButton;
        hold.Start(now);
    }
    if (heldButton) {
        if (!pointerHeld || host::ButtonAt(scene, pointer) != heldButton.Get()) {
            heldButton = nullptr;
            hold.Stop();
        } else if (const int step = hold.StepDue(now)) {
            scene.pressedButton = nullptr;
            StepPuzzleNumber(step * ArrowDirection(heldButton.Get()));
        }
    }

    // Keys: an arrow steps at once and repeats while held; Page Up and Page Down step by 100.
    for (const std::string& key : input.keysPressed) {
        if (const int direction = KeyDirection(key)) {
            typed.clear();
            StepPuzzleNumber(direction);
            heldKey = key;
            heldButton = nullptr;
            hold.Start(now);
        } else if (key == "PageUp" || key == "PageDown") {
            typed.clear();
            StepPuzzleNumber(key == "PageUp" ? 100 : -100);
        }
    }
    if (!heldKey.empty()) {
        if (!input.KeyHeld(heldKey)) {
            heldKey.clear();
            hold.Stop();
        } else if (const int step = hold.StepDue(now)) {
            StepPuzzleNumber(step * KeyDirection(heldKey));
        }
    }

    // Digits typed one after another make the number; a pause, or a fifth digit, starts a new one.
    for (const std::string& key : input.keysPressed) {
        const bool digit = key.size() == 1 && key[0] >= '0' && key[0] <= '9';
        if (digit) {
            if (now - typedAt > kTypingPause || typed.size() >= 4) typed.clear();
            if (typed.empty() && key == "0") continue;  // no number starts with 0
            typed += key;
            typedAt = now;
        } else if (key == "Backspace" && !typed.empty()) {
            typed.pop_back();
            typedAt = now;
            if (typed.empty()) continue;
        } else {
            continue;
        }
        Game().RequestFrames(3);
        Game().ChoosePuzzleNumber(std::stoi(typed) - 1);
    }

    if (input.KeyPressed("Enter")) {
        typed.clear();
        Game().LaunchChosenPuzzle();
    }
}
