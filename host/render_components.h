// render_components.h: what the renderer draws, held as plain state so every back end (headless too) has it.
#pragma once

#include <memory>
#include <string>

#include "host/component.h"
#include "host/math.h"
#include "host/picture_digest.h"

namespace host {

// A material is shared by every renderer that uses it; Copy gives an independent one.
struct Material {
    std::string name;
    Color color{1.0f};
    std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }
};
using MaterialRef = std::shared_ptr<Material>;

enum class Mesh {
    Quad,       // a one-unit square in the local x-y plane, visible from local -z
    GridLines,  // lines of a 9x9 grid over the same square, heavier between 3x3 boxes
};

// Draws the node's mesh, or its TextMesh when it has one, in the material's colour.
struct MeshRenderer : Cloneable<MeshRenderer> {
    Mesh mesh = Mesh::Quad;
    MaterialRef material;
    float lineWidth = 0.03f;     // grid lines, in cell units
    float boxLineWidth = 0.09f;

    void AddToPictureDigest(PictureDigest& d) const override
    {
        d.Word(uint64_t(mesh));
        d.Flag(material != nullptr);
        if (material) d.Add(material->color);  // shared: a change of the material shows on every user
        const float widths[2] = {lineWidth, boxLineWidth};
        d.Floats(widths, 2);
    }
};

// Three-dimensional text in the node's x-y plane, read from local -z, centred on the node.
struct TextMesh : Cloneable<TextMesh> {
    std::string text;
    float characterSize = 0.8f;  // height of a line in local units
    bool bold = false;

    void AddToPictureDigest(PictureDigest& d) const override
    {
        d.Text(text);
        d.Float(characterSize);
        d.Flag(bold);
    }
};

// An axis-aligned box in the node's local frame, hit by ray casts on the node's layer.
struct BoxCollider : Cloneable<BoxCollider> {
    Vec3 centre{0.0f};
    Vec3 size{1.0f};
};

// A perspective camera looking along its local +z, with +x right and +y up (left-handed).
struct Camera : Cloneable<Camera> {
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Color background{0.1f, 0.1f, 0.12f, 1.0f};
    // Width divided by height of the screen; the scene keeps it in step with the device.
    float aspect = 1.0f;

    void AddToPictureDigest(PictureDigest& d) const override
    {
        const float lens[4] = {fieldOfView, nearClip, farClip, aspect};
        d.Floats(lens, 4);
        d.Add(background);
    }
};

}  // namespace host
