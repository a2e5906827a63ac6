// text_size.h: the larger-text setting: every canvas draws its texts larger where their rectangles leave
// room, and the cube draws its digits and pencil marks larger where the cell leaves room.
#pragma once

#include "game/game_feature.h"

class TextSize : public GameFeature {
public:
    // How much larger the canvases' texts are drawn at most; each shrinks back toward its own size until it
    // fits its rectangle.
    static constexpr float kLargerCanvasText = 1.3f;

    void OnSettingsApplied(const GameSettings& settings) override;
};
