// text_size.h: the larger-text setting: every canvas draws its texts larger where their rectangles leave
// room, the title line gets the room for its two lines to grow, and the cube draws its digits and pencil
// marks larger where the cell leaves room.
#pragma once

#include "game/game_feature.h"

class TextSize : public GameFeature {
public:
    // How much larger the canvases' texts are drawn at most; each shrinks back toward its own size until it
    // fits its rectangle.
    static constexpr float kLargerCanvasText = 1.3f;
    // Canvas units the title line's box grows in height with larger text, the time under it moving down as
    // much: what its two lines need to grow, while the title and the time still fit above the sideways
    // button blocks of a small phone.
    static constexpr float kTitleRoom = 20.0f;

    void OnSettingsApplied(const GameSettings& settings) override;

private:
    void GiveTitleRoom(bool larger);

    bool titleRoomGiven = false;
};
