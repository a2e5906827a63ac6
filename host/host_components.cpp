// host_components.cpp: the settings of the host's own component types, as the scene data names them.
#include "host/registry.h"
#include "host/ui.h"

namespace host {

// Registers the host's component types under the names used in scene data. Each entry pairs a type
// name with a function that shows a visitor the component's settings one by one, each under its
// own name, so the visitor decides what is done with them. The strings are tied to the data: a C++
// member may be renamed freely, but changing its string breaks scenes that use it. The functions
// capture nothing, so they can outlive this call.
void RegisterHostComponents(ComponentRegistry& r)
{
    r.Add<MeshRenderer>("MeshRenderer", [](MeshRenderer& c, FieldVisitor& f) {
        // The names come without values beside them, so only their order can tie them to the
        // enumerators; keep both in step.
        f.Enum("mesh", c.mesh, {"Quad", "GridLines"});
        f.Field("material", c.material);
        f.Field("lineWidth", c.lineWidth);
        f.Field("boxLineWidth", c.boxLineWidth);
    });
    r.Add<TextMesh>("TextMesh", [](TextMesh& c, FieldVisitor& f) {
        f.Field("text", c.text);
        f.Field("characterSize", c.characterSize);
        f.Field("bold", c.bold);
    });
    r.Add<BoxCollider>("BoxCollider", [](BoxCollider& c, FieldVisitor& f) {
        f.Field("centre", c.centre);
        f.Field("size", c.size);
    });
    r.Add<Camera>("Camera", [](Camera& c, FieldVisitor& f) {
        f.Field("fieldOfView", c.fieldOfView);
        // A setting is visible to the visitor only if it is listed in its type's function, so a
        // new member needs a line of its own here.
        f.Field("nearClip", c.nearClip);
        f.Field("farClip", c.farClip);
        f.Field("background", c.background);
    });
    r.Add<Canvas>("Canvas", [](Canvas& c, FieldVisitor& f) {
        f.Field("referenceResolution", c.referenceResolution);
        f.Field("matchWidthOrHeight", c.matchWidthOrHeight);
        f.Field("sortOrder", c.sortOrder);
        f.Field("minimumUnits", c.minimumUnits);
    });
    r.Add<RectTransform>("RectTransform", [](RectTransform& c, FieldVisitor& f) {
        f.Field("anchorMin", c.anchorMin);
        f.Field("anchorMax", c.anchorMax);
        f.Field("pivot", c.pivot);
        f.Field("sizeDelta", c.sizeDelta);
        f.Field("maxSize", c.maxSize);
    });
    r.Add<UIText>("UIText", [](UIText& c, FieldVisitor& f) {
        f.Field("text", c.text);
        f.Field("fontSize", c.fontSize);
        f.Field("color", c.color);
        // Inserting a name anywhere but at the end shifts the ones after it, as with the mesh
        // names above.
        f.Enum("align", c.align, {"Left", "Centre", "Right"});
        f.Field("wrap", c.wrap);
        f.Field("bold", c.bold);
        f.Field("minFontSize", c.minFontSize);
    });
    r.Add<UIImage>("UIImage", [](UIImage& c, FieldVisitor& f) {
        f.Field("color", c.color);
        f.Field("sprite", c.sprite);
        f.Field("raycastTarget", c.raycastTarget);
        f.Field("cornerRadius", c.cornerRadius);
    });
    r.Add<UIButton>("UIButton", [](UIButton& c, FieldVisitor& f) { f.Field("interactable", c.interactable); });
}

}  // namespace host
