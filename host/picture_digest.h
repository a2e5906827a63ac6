// picture_digest.h: a 64-bit digest of everything the renderer reads from a scene. The loop compares it
// with the digest of the picture on the screen and leaves a picture that would come out the same undrawn;
// a second digest of the scene pass alone tells whether the cube's kept picture is still good.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "host/math.h"

namespace host {

class Scene;

class PictureDigest {
public:
    // Each step maps the running value one to one for a given word, so changing any single word of the
    // sequence always changes the digest; the rotation carries high bits down into the low ones.
    void Word(uint64_t w)
    {
        const uint64_t m = (value_ ^ w) * 0x9E3779B97F4A7C15ull;
        value_ = (m << 31) | (m >> 33);
    }
    void Flag(bool b) { Word(b ? 1 : 0); }
    void Float(float f) { Word(Bits(f)); }
    // Two floats to a word.
    void Floats(const float* f, size_t n)
    {
        for (size_t i = 0; i + 1 < n; i += 2) Word(Bits(f[i]) | (uint64_t(Bits(f[i + 1])) << 32));
        if (n % 2 != 0) Word(Bits(f[n - 1]));
    }
    void Add(Vec2 v) { Floats(&v.x, 2); }
    void Add(Vec3 v) { Floats(&v.x, 3); }
    void Add(Vec4 v) { Floats(&v.x, 4); }
    // The length first, so that texts of different lengths never share a word sequence.
    void Text(std::string_view s)
    {
        Word(s.size());
        for (size_t i = 0; i < s.size(); i += 8) {
            uint64_t w = 0;
            std::memcpy(&w, s.data() + i, s.size() - i < 8 ? s.size() - i : 8);
            Word(w);
        }
    }
    uint64_t Value() const { return value_; }

private:
    static uint32_t Bits(float f)
    {
        uint32_t b;
        std::memcpy(&b, &f, sizeof b);
        return b;
    }
    uint64_t value_ = 0x243F6A8885A308D3ull;
};

// The digest of the picture the scene would give at the device's screen size: the screen size, the main
// camera, and every node that could be drawn (inactive subtrees count only as inactive), each with its
// transform, its components' drawn settings and the shape of the tree.
uint64_t DigestOfPicture(const Scene& scene);

// The digest of what the scene pass alone reads (the cube, its camera and the screen size; no canvas):
// equal digests mean that the scene pass would give the same picture again, so a renderer that kept it
// needs to draw only the canvases over it.
uint64_t DigestOfScenePass(const Scene& scene);

}  // namespace host
