// game_drawing.h: what the game hands to the renderer: its fonts and its named pictures.
#pragma once

#include <vector>

#include "host/render/renderer.h"

namespace app {

// DejaVu Sans regular and bold, from the resource folder when it carries them, else from the system's
// DejaVu package; empty data when neither has them (the renderer then reports the missing font).
host::render::FontData GameFonts();

// Every picture the scene data may name: "pencil_on", "pencil_off", "menu", "arrow_left", "arrow_right",
// "clear", "check".
std::vector<host::render::Sprite> GamePictures();

}  // namespace app
