// sprites.h: the named pictures that canvas images can show, drawn from symbols of the font atlas.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host::render {

enum class SpriteStyle {
    Symbol,  // the symbol alone, in the image colour
    Badge,   // a rounded square in the image colour carrying the symbol in a contrasting colour
};

struct Sprite {
    std::string name;
    uint32_t codepoint;
    SpriteStyle style;
    float size;  // symbol height as a fraction of the image's shorter side
};

// Every picture the scene data may name: "pencil_on", "pencil_off", "menu", "arrow_left", "arrow_right",
// "clear", "check".
const std::vector<Sprite>& Sprites();
// The picture of that name, or null.
const Sprite* FindSprite(const std::string& name);

}  // namespace host::render
