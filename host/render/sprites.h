// sprites.h: named pictures that canvas images can show, drawn from symbols of the font atlas.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/math.h"

namespace host::render {

enum class SpriteStyle {
    Symbol,  // the symbol alone
    Badge,   // the symbol on a filled rounded square
};

struct Sprite {
    std::string name;
    uint32_t codepoint;
    SpriteStyle style;
    float size;  // symbol height as a fraction of the image's shorter side
};

// A picture has colours of its own, which the image's colour tints (multiplies), as with any picture.
constexpr Color kSpriteInk{0.1f, 0.16f, 0.36f, 1.0f};
constexpr Color kSpriteBadge{1.0f, 0.77f, 0.27f, 1.0f};

// The picture of that name among `pictures` (the game hands its pictures to the renderer), or null.
const Sprite* FindSprite(const std::vector<Sprite>& pictures, const std::string& name);

}  // namespace host::render
