// raycast.cpp: camera projection and ray-box intersection against the scene's colliders.
#include "host/raycast.h"

#include <cmath>
#include <limits>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "host/render_components.h"
#include "host/scene.h"

namespace host {

// Turns screen points into world rays and back, and finds the nearest box collider along a ray.
// For a node with a Camera, both directions use the same field of view, aspect and device size, so
// they undo each other except for depth. Raycast walks the node tree, carries the ray into a
// collider's local frame for HitBox, then measures the distance in world space.
Mat4 ViewMatrix(const Node& cameraNode)
{
    // Camera space is the camera node's own frame without scale: x right, y up, z forward.
    const Mat4 world = glm::translate(Mat4(1.0f), cameraNode.WorldPosition()) * glm::mat4_cast(cameraNode.WorldRotation());
    return glm::inverse(world);
}

Mat4 ProjectionMatrix(const Camera& camera)
{
    return glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), camera.aspect, camera.nearClip, camera.farClip);
}

Ray ScreenPointToRay(const Scene& scene, const Node& cameraNode, Vec2 p)
{
    // Without a Camera the ray falls back to 60 degrees and the device's aspect, whereas
    // WorldToScreenPoint gives up.
    const Camera* camera = cameraNode.Get<Camera>();
    const float w = float(scene.device.width), h = float(scene.device.height);
    const float aspect = camera ? camera->aspect : w / h;
    const float t = std::tan(glm::radians(camera ? camera->fieldOfView : 60.0f) * 0.5f);
    // A point one unit ahead: at 60 degrees t is 0.577, so on an 800x600 screen with aspect 4:3
    // the pixel (800, 300) becomes (0.770, 0, 1).
    const Vec3 local{(2.0f * p.x / w - 1.0f) * t * aspect, (2.0f * p.y / h - 1.0f) * t, 1.0f};
    const Vec3 direction = glm::normalize(cameraNode.WorldRotation() * local);
    return {cameraNode.WorldPosition(), direction};
}

std::optional<Vec2> WorldToScreenPoint(const Scene& scene, const Node& cameraNode, Vec3 world)
{
    const Camera* camera = cameraNode.Get<Camera>();
    if (camera == nullptr) return std::nullopt;
    const Vec4 clip = ProjectionMatrix(*camera) * ViewMatrix(cameraNode) * Vec4(world, 1.0f);
    // Here w is the depth ahead of the camera; zero cannot be divided by, and a negative one would
    // mirror the point.
    if (clip.w <= 0.0f) return std::nullopt;
    const Vec2 ndc = Vec2(clip) / clip.w;
    return Vec2((ndc.x + 1.0f) * 0.5f * float(scene.device.width), (ndc.y + 1.0f) * 0.5f * float(scene.device.height));
}

namespace {

// Slab test in the collider's frame; returns the entry parameter along the local ray.
std::optional<float> HitBox(const BoxCollider& box, Vec3 origin, Vec3 direction)
{
    const Vec3 lo = box.centre - box.size * 0.5f;
    const Vec3 hi = box.centre + box.size * 0.5f;
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces, the ray stays between them or outside for its whole
        // length, so the origin alone decides.
        if (std::abs(direction[i]) < 1e-12f) {
            if (origin[i] < lo[i] || origin[i] > hi[i]) return std::nullopt;
            continue;
        }
        float t0 = (lo[i] - origin[i]) / direction[i];
        float t1 = (hi[i] - origin[i]) / direction[i];
        if (t0 > t1) std::swap(t0, t1);
        tNear = std::max(tNear, t0);
        tFar = std::min(tFar, t1);
        if (tNear > tFar) return std::nullopt;
    }
    if (tFar < 0.0f) return std::nullopt;
    // An origin inside the box has a negative entry, which becomes a hit at 0.
    return std::max(tNear, 0.0f);
}

}  // namespace

std::optional<RaycastHit> Raycast(const Scene& scene, const Ray& ray, std::string_view layer)
{
    std::optional<RaycastHit> best;
    std::vector<Node*> stack;
    for (const auto& root : scene.Roots()) stack.push_back(root.get());
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        // Leaving before the children are pushed prunes the whole subtree; a wrong layer below
        // skips only the node itself.
        if (n->IsDestroyed() || !n->ActiveSelf()) continue;
        for (const auto& c : n->Children()) stack.push_back(c.get());
        const auto* box = n->Get<BoxCollider>();
        if (box == nullptr || n->Layer() != layer) continue;
        const Mat4 toLocal = glm::inverse(n->WorldMatrix());
        const Vec3 o = Vec3(toLocal * Vec4(ray.origin, 1.0f));
        // Not normalised on purpose: a scaled node changes its length, and t then means the same
        // in both frames.
        const Vec3 d = Vec3(toLocal * Vec4(ray.direction, 0.0f));
        const auto t = HitBox(*box, o, d);
        if (!t) continue;
        const Vec3 point = Vec3(n->WorldMatrix() * Vec4(o + d * *t, 1.0f));
        const float distance = glm::length(point - ray.origin);
        if (!best || distance < best->distance) best = RaycastHit{n, distance, point};
    }
    return best;
}

}  // namespace host
