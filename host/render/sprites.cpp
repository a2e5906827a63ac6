// sprites.cpp: finding a named picture.
#include "host/render/sprites.h"

namespace host::render {

const Sprite* FindSprite(const std::vector<Sprite>& pictures, const std::string& name)
{
    for (const Sprite& s : pictures) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

}  // namespace host::render
