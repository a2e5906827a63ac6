// picture_digest.cpp: the walk over the scene that the picture digest covers.
#include "host/picture_digest.h"

#include "host/scene.h"

namespace host {
namespace {

constexpr uint64_t kNodeMark = 0x6E6F6465ull;  // starts every node, so that the tree's shape counts

void AddNode(const Node& node, PictureDigest& d)
{
    d.Word(kNodeMark);
    const bool drawn = node.ActiveSelf() && !node.IsDestroyed();
    d.Flag(drawn);
    if (!drawn) return;  // the renderer skips the whole subtree
    const float transform[10] = {node.localPosition.x, node.localPosition.y, node.localPosition.z,
                                 node.localRotation.w, node.localRotation.x, node.localRotation.y,
                                 node.localRotation.z, node.localScale.x,    node.localScale.y,
                                 node.localScale.z};
    d.Floats(transform, 10);
    d.Word(node.Components().size());
    for (const auto& component : node.Components()) component->AddToPictureDigest(d);
    d.Word(node.Children().size());
    for (const auto& child : node.Children()) AddNode(*child, d);
}

}  // namespace

uint64_t DigestOfPicture(const Scene& scene)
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
    for (const auto& root : scene.Roots()) AddNode(*root, d);
    return d.Value();
}

}  // namespace host
