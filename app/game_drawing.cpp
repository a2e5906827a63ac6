// game_drawing.cpp: font lookup and the table of the game's pictures.
#include "app/game_drawing.h"

#include <string>

#include "host/resources.h"

namespace app {
namespace {

std::vector<uint8_t> FontFile(const std::string& name)
{
    std::vector<uint8_t> data = host::render::ReadBinaryFile(host::ResourceFolder() + "/fonts/" + name);
    if (data.empty()) data = host::render::ReadBinaryFile("/usr/share/fonts/truetype/dejavu/" + name);
    return data;
}

}  // namespace

host::render::FontData GameFonts() { return {FontFile("DejaVuSans.ttf"), FontFile("DejaVuSans-Bold.ttf")}; }

std::vector<host::render::Sprite> GamePictures()
{
    using host::render::SpriteStyle;
    // Pencil mode on shows the pencil on a filled badge, so the two states differ at a glance.
    return {
        {"pencil_on", 0x270E, SpriteStyle::Badge, 0.7f},  {"pencil_off", 0x270E, SpriteStyle::Symbol, 0.8f},
        {"menu", 0x2630, SpriteStyle::Symbol, 0.8f},      {"arrow_left", 0x25C0, SpriteStyle::Symbol, 0.8f},
        {"arrow_right", 0x25B6, SpriteStyle::Symbol, 0.8f}, {"clear", 0x2715, SpriteStyle::Symbol, 0.8f},
        {"check", 0x2713, SpriteStyle::Symbol, 0.8f},
        {"undo", 0x21B6, SpriteStyle::Symbol, 0.8f},      {"redo", 0x21B7, SpriteStyle::Symbol, 0.8f},
    };
}

}  // namespace app
