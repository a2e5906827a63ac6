// settings.h: the player's settings (play aids and theme) and their file form; the file lives beside the
// saved game and goes through the same crash-safe store.
#pragma once

#include <string>

#include "cube_view/play_aids.h"

struct GameSettings {
    PlayAidSettings aids;
    std::string theme = "light";  // "light", "dark" or "contrast"
    bool showTimer = true;        // the play time under the title
    friend bool operator==(const GameSettings&, const GameSettings&) = default;
};

// One compact JSON object: highlights, conflicts, autoRemovePencilMarks, fixedPencilSlots, digitsLeft, theme, timer.
std::string WriteGameDataText(const GameSettings& settings);
// Members this game does not know are ignored, missing ones keep their defaults, a theme it does not know
// reads as the light one. False when the text is not a JSON object or a known member has the wrong type.
bool ReadGameDataText(const std::string& text, GameSettings& settings);
