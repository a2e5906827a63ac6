// picture_digest.cpp: the walk over the scene that the picture digest covers.
#include "host/picture_digest.h"

#include "host/scene.h"
#include "host/ui.h"

namespace host {
namespace {

constexpr uint64_t kNodeMark = 0x6E6F6465ull;  // starts every node, so that the tree's shape counts

constexpr uint64_t kCanvasMark = 0x63616E76ull;  // a canvas left out of the scene pass's digest

enum class Part { Whole, ScenePass };

void AddNode(const Node& node, PictureDigest& d, Part part)
{
    d.Word(kNodeMark);
    const bool drawn = node.ActiveSelf() && !node.IsDestroyed();
    d.Flag(drawn);
    if (!drawn) return;  // the renderer skips the whole subtree
    if (part == Part::ScenePass && node.Get<Canvas>() != nullptr) {
        d.Word(kCanvasMark);  // the scene pass skips canvases and everything under them
        return;
    }
    const float transform[10] = {node.localPosition.x, node.localPosition.y, node.localPosition.z,
                                 node.localRotation.w, node.localRotation.x, node.localRotation.y,
                                 node.localRotation.z, node.localScale.x,    node.localScale.y,
                                 node.localScale.z};
    d.Floats(transform, 10);
    d.Word(node.Components().size());
    for (const auto& component : node.Components()) component->AddToPictureDigest(d);
    d.Word(node.Children().size());
    for (const auto& child : node.Children()) AddNode(*child, d, part);
}

uint64_t Digest(const Scene& scene, Part part)
{
    PictureDigest d;
    d.Word(uint64_t(uint32_t(scene.device.width)) | (uint64_t(uint32_t(scene.device.height)) << 32));
    // The view comes from the main camera's node, wherever it hangs.
    const Node* camera = scene.mainCamera.Get();
    d.Word(reinterpret_cast<uintptr_t>(camera));
    if (camera != nullptr) {
        const Mat4 world = camera->WorldMatrix();
        d.Floats(&world[0][0], 16);
        for (const auto& component : camera->Components()) component->AddToPictureDigest(d);
    }
    d.Word(scene.Roots().size());
    for (const auto& root : scene.Roots()) AddNode(*root, d, part);
    return d.Value();
}

}  // namespace

uint64_t DigestOfPicture(const Scene& scene) { return Digest(scene, Part::Whole); }

uint64_t DigestOfScenePass(const Scene& scene) { return Digest(scene, Part::ScenePass); }

}  // namespace host
