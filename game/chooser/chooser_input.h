// chooser_input.h: the quick ways through the puzzle chooser's 9,999 numbers: an arrow held (on the screen or
// on the keyboard) steps again and again, faster the longer it is held; Page Up and Page Down step by 100;
// digits typed set the number; Enter starts the puzzle.
#pragma once

#include <string>

#include "game/chooser/step_repeater.h"
#include "game/game_feature.h"
#include "host/node.h"

class ChooserInput : public GameFeature {
public:
    void OnLateFrame() override;

private:
    bool ChooserShown() const;
    void StepPuzzleNumber(int delta);

    // The arrow or key held down and its rhythm, the digits typed so far.
    step_repeater::StepRepeater hold;
    host::NodeRef heldButton;
    std::string heldKey;
    std::string typed;
    float typedAt = -1e9f;
};
