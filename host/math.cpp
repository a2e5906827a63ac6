// math.cpp: rotation helpers on top of GLM.
#include "host/math.h"

#include <algorithm>
#include <cmath>

namespace host {

// Builds rotations from an axis of any length and measures angles between vectors, with fixed
// results for degenerate input.
Quat AxisAngle(Vec3 axis, float degrees)
{
    const float length = glm::length(axis);
    if (!(length > 0.0f)) return Quat(1, 0, 0, 0);
    return glm::angleAxis(glm::radians(degrees), axis / length);
}

float AngleBetween(Vec3 a, Vec3 b)
{
    const float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos gives NaN.
    const float c = std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

}  // namespace host
