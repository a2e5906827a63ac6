// math.h: the vector, colour and rotation types shared by the host and the game.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace host {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Color = glm::vec4;  // RGBA, each 0..1

// Rotation by `degrees` about `axis`; a positive angle turns v toward axis x v.
// A zero axis gives the identity, so callers may pass degenerate axes.
Quat AxisAngle(Vec3 axis, float degrees);

// Unsigned angle between two vectors in degrees, 0..180; 0 when either is zero.
float AngleBetween(Vec3 a, Vec3 b);

// Axis-aligned rectangle in pixels or canvas units, origin bottom-left.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 Centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace host
