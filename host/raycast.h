// raycast.h: rays from a camera through screen points, and the inverse projection for tests and tools.
#pragma once

#include <optional>
#include <string_view>

#include "host/math.h"

namespace host {

class Node;
class Scene;
struct Camera;

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
};

struct RaycastHit {
    Node* node = nullptr;
    float distance = 0;
    Vec3 point{0};
};

// View and projection of a camera node: left-handed, +z forward, GL clip space.
Mat4 ViewMatrix(const Node& cameraNode);
Mat4 ProjectionMatrix(const Camera& camera);

// The ray from the camera through a screen point (pixels, origin bottom-left).
Ray ScreenPointToRay(const Scene& scene, const Node& cameraNode, Vec2 screenPoint);

// The screen point (pixels, origin bottom-left) at which a world point is seen; none behind the camera.
std::optional<Vec2> WorldToScreenPoint(const Scene& scene, const Node& cameraNode, Vec3 world);

// The nearest box collider hit by the ray among active nodes on `layer`.
std::optional<RaycastHit> Raycast(const Scene& scene, const Ray& ray, std::string_view layer = "Default");

}  // namespace host
