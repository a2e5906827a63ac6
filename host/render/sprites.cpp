// sprites.cpp: the table of named pictures.
#include "host/render/sprites.h"

namespace host::render {

const std::vector<Sprite>& Sprites()
{
    // Pencil mode on shows the pencil on a filled badge, so the two states differ at a glance.
    static const std::vector<Sprite> sprites = {
        {"pencil_on", 0x270E, SpriteStyle::Badge, 0.7f},  {"pencil_off", 0x270E, SpriteStyle::Symbol, 0.8f},
        {"menu", 0x2630, SpriteStyle::Symbol, 0.8f},      {"arrow_left", 0x25C0, SpriteStyle::Symbol, 0.8f},
        {"arrow_right", 0x25B6, SpriteStyle::Symbol, 0.8f}, {"clear", 0x2715, SpriteStyle::Symbol, 0.8f},
        {"check", 0x2713, SpriteStyle::Symbol, 0.8f},
        {"undo", 0x21B6, SpriteStyle::Symbol, 0.8f},      {"redo", 0x21B7, SpriteStyle::Symbol, 0.8f},
    };
    return sprites;
}

const Sprite* FindSprite(const std::string& name)
{
    for (const Sprite& s : Sprites()) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

}  // namespace host::render
