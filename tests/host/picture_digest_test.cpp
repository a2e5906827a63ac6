// picture_digest_test.cpp: every setting the renderer reads changes the picture digest; settings it does not
// read leave it alone, and undoing a change gives the old digest back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "host/picture_digest.h"
#include "host/render_components.h"
#include "host/scene.h"
#include "host/ui.h"

namespace {

using host::DigestOfPicture;

// One node of every drawn kind: a camera, a tile with a glyph under it, a canvas with an image and a text,
// and a hidden node.
struct Drawn {
    // The scene holds the nodes and the raw pointers below are borrowed from it: once a change has
    // destroyed a node, as one case does with the glyph, its pointer must not be used again.
    host::Scene scene;
    // Tile and glyph share this one material, so a colour set here reaches both renderers without
    // touching either component.
    host::MaterialRef face = std::make_shared<host::Material>(host::Material{"Face", host::Color(0.8f, 0.8f, 0.9f, 1)});
    // No renderer starts out with this one. Recolouring it must leave the digest alone, while
    // putting it on the tile must change it: a material counts only through a node that uses it.
    host::MaterialRef spare = std::make_shared<host::Material>(host::Material{"Spare", host::Color(0.2f, 0.3f, 0.4f, 1)});
    host::Node* camera;
    host::Node* tile;
    host::Node* glyph;
    host::Node* canvas;
    host::Node* image;
    host::Node* label;
    host::Node* hidden;

    // Collider and button are added so that the test of undrawn settings has something to alter. A
    // parent is made before its children, since Create takes the parent's pointer.
    Drawn()
    {
        camera = scene.Create("Camera").Get();
        camera->Add<host::Camera>();
        camera->localPosition = {0, 0, -10};
        scene.mainCamera = camera->Ref();
        tile = scene.Create("Tile").Get();
        tile->Add<host::MeshRenderer>().material = face;
        tile->Add<host::BoxCollider>();
        glyph = scene.Create("Glyph", tile).Get();
        glyph->Add<host::MeshRenderer>().material = face;
        glyph->Add<host::TextMesh>().text.assign(1, '7');  // not = "7": a false -Wrestrict of g++ 12 at -O3
        canvas = scene.Create("Canvas").Get();
        canvas->Add<host::Canvas>();
        image = scene.Create("Image", canvas).Get();
        image->Add<host::RectTransform>();
        image->Add<host::UIImage>();
        image->Add<host::UIButton>();
        label = scene.Create("Label", image).Get();
        label->Add<host::RectTransform>();
        label->Add<host::UIText>().text = "Continue";
        // Only the parent is switched off, not its child. Text changed inside must be ignored
        // because of the parent, and switching the parent on must change the digest.
        hidden = scene.Create("Hidden", canvas).Get();
        hidden->SetActive(false);
        scene.Create("Inside", hidden)->Add<host::UIText>().text = "not drawn";
    }
    // These dereference the looked-up component unchecked, so they suit only nodes that the
    // constructor gave that component. Though const, they return mutable references, which the
    // changes write through.
    host::Camera& Cam() const { return *camera->Get<host::Camera>(); }
    host::MeshRenderer& TileRenderer() const { return *tile->Get<host::MeshRenderer>(); }
    host::TextMesh& GlyphText() const { return *glyph->Get<host::TextMesh>(); }
    host::Canvas& Can() const { return *canvas->Get<host::Canvas>(); }
    host::RectTransform& ImageRect() const { return *image->Get<host::RectTransform>(); }
    host::UIImage& Img() const { return *image->Get<host::UIImage>(); }
    host::UIText& Text() const { return *label->Get<host::UIText>(); }
};

struct Change {
    const char* what;
    std::function<void(Drawn&)> make;
};

TEST(PictureDigest, EveryDrawnSettingChangesIt)
{
    // A case tests something only if its new value differs from the starting one: setting wrap to
    // false works while it starts as true, doubling a line width while it is not 0. The line
    // widths are changed on a tile that was not given the grid mesh, so the digest has to take
    // them in even then. Continuf keeps the length of Continue and alters only the last letter,
    // which a digest of the length or of the first letters would miss.
    const Change changes[] = {
        {"screen width", [](Drawn& d) { d.scene.device.width += 1; }},
        {"screen height", [](Drawn& d) { d.scene.device.height += 1; }},
        {"main camera", [](Drawn& d) { d.scene.mainCamera = d.tile->Ref(); }},
        {"no main camera", [](Drawn& d) { d.scene.mainCamera = nullptr; }},
        {"camera moved", [](Drawn& d) { d.camera->localPosition.z += 0.5f; }},
        {"camera field of view", [](Drawn& d) { d.Cam().fieldOfView += 1; }},
        {"camera near clip", [](Drawn& d) { d.Cam().nearClip += 0.1f; }},
        {"camera far clip", [](Drawn& d) { d.Cam().farClip += 1; }},
        {"camera aspect", [](Drawn& d) { d.Cam().aspect += 0.1f; }},
        {"camera background", [](Drawn& d) { d.Cam().background.r += 0.1f; }},
        {"node position", [](Drawn& d) { d.tile->localPosition.y += 0.01f; }},
        {"node rotation", [](Drawn& d) { d.tile->localRotation = host::AxisAngle({0, 0, 1}, 1); }},
        {"node scale", [](Drawn& d) { d.glyph->localScale.x *= 1.1f; }},
        {"node hidden", [](Drawn& d) { d.glyph->SetActive(false); }},
        {"node shown", [](Drawn& d) { d.hidden->SetActive(true); }},
        {"node destroyed", [](Drawn& d) { d.scene.Destroy(d.glyph->Ref()); }},
        {"node added", [](Drawn& d) { d.scene.Create("New", d.tile); }},
        {"material colour", [](Drawn& d) { d.face->color.g -= 0.1f; }},
        {"material swapped", [](Drawn& d) { d.TileRenderer().material = d.spare; }},
        {"material removed", [](Drawn& d) { d.TileRenderer().material = nullptr; }},
        {"mesh", [](Drawn& d) { d.TileRenderer().mesh = host::Mesh::GridLines; }},
        {"grid line width", [](Drawn& d) { d.TileRenderer().lineWidth *= 2; }},
        {"grid box line width", [](Drawn& d) { d.TileRenderer().boxLineWidth *= 2; }},
        {"3-D text", [](Drawn& d) { d.GlyphText().text.assign(1, '8'); }},
        {"3-D text size", [](Drawn& d) { d.GlyphText().characterSize *= 0.5f; }},
        {"3-D text bold", [](Drawn& d) { d.GlyphText().bold = true; }},
        {"canvas reference resolution", [](Drawn& d) { d.Can().referenceResolution.y += 10; }},
        {"canvas width-or-height match", [](Drawn& d) { d.Can().matchWidthOrHeight = 1; }},
        {"canvas sort order", [](Drawn& d) { d.Can().sortOrder = 3; }},
        {"canvas scale factor", [](Drawn& d) { d.Can().scaleFactor = 2; }},
        {"canvas text scale", [](Drawn& d) { d.Can().textScale = 1.25f; }},
        {"anchor min", [](Drawn& d) { d.ImageRect().anchorMin.x = 0; }},
        {"anchor max", [](Drawn& d) { d.ImageRect().anchorMax.y = 1; }},
        {"pivot", [](Drawn& d) { d.ImageRect().pivot.x = 0; }},
        {"size", [](Drawn& d) { d.ImageRect().sizeDelta.y += 1; }},
        {"largest size", [](Drawn& d) { d.ImageRect().maxSize.x = 50; }},
        {"image colour", [](Drawn& d) { d.Img().color.a = 0.5f; }},
        {"image picture", [](Drawn& d) { d.Img().sprite = "pencil"; }},
        {"image corner radius", [](Drawn& d) { d.Img().cornerRadius = 8; }},
        {"text", [](Drawn& d) { d.Text().text = "Continuf"; }},
        {"text grown by a letter", [](Drawn& d) { d.Text().text.push_back(' '); }},
        {"text emptied", [](Drawn& d) { d.Text().text.clear(); }},
        {"text size", [](Drawn& d) { d.Text().fontSize += 1; }},
        {"text colour", [](Drawn& d) { d.Text().color.b = 0; }},
        {"text alignment", [](Drawn& d) { d.Text().align = host::TextAlign::Left; }},
        {"text wrapping", [](Drawn& d) { d.Text().wrap = false; }},
        {"text bold", [](Drawn& d) { d.Text().bold = true; }},
        {"text's least size", [](Drawn& d) { d.Text().minFontSize = 20; }},
    };
    for (const Change& c : changes) {
        // A new Drawn for each case keeps the edits from adding up, so a failure points to one
        // setting alone.
        Drawn d;
        const uint64_t before = DigestOfPicture(d.scene);
        // Without this check, a digest that varied from call to call would satisfy the inequality
        // below in every case.
        EXPECT_EQ(DigestOfPicture(d.scene), before) << "the same scene gives the same digest";
        c.make(d);
        EXPECT_NE(DigestOfPicture(d.scene), before) << c.what;
    }
}

TEST(PictureDigest, SettingsThatAreNotDrawnLeaveItAlone)
{
    // Here a new value equal to the old one would pass without testing anything. If the renderer
    // comes to read one of these settings, its case belongs in the list of the test above.
    const Change changes[] = {
        {"node renamed", [](Drawn& d) { d.tile->SetName("Other"); }},
        {"node layer", [](Drawn& d) { d.tile->SetLayer("Tiles"); }},
        {"collider", [](Drawn& d) { d.tile->Get<host::BoxCollider>()->size *= 2.0f; }},
        {"button interactable", [](Drawn& d) { d.image->Get<host::UIButton>()->interactable = false; }},
        {"image takes presses", [](Drawn& d) { d.Img().raycastTarget = false; }},
        {"a material nothing uses", [](Drawn& d) { d.spare->color.r = 1; }},
        {"inside a hidden node", [](Drawn& d) { d.hidden->Children()[0]->Get<host::UIText>()->text = "still hidden"; }},
        {"safe area", [](Drawn& d) { d.scene.device.safeArea.y = 40; }},
        {"frame rate", [](Drawn& d) { d.scene.device.renderFrameInterval = 10; }},
    };
    for (const Change& c : changes) {
        Drawn d;
        const uint64_t before = DigestOfPicture(d.scene);
        c.make(d);
        EXPECT_EQ(DigestOfPicture(d.scene), before) << c.what;
    }
}

// The digest has to follow from the scene's present state alone; one that counted edits or mixed
// in the previous digest would fail here.
TEST(PictureDigest, UndoingAChangeGivesTheOldDigestBack)
{
    Drawn d;
    const uint64_t before = DigestOfPicture(d.scene);
    d.tile->localPosition.x = 3;
    d.Text().text = "Quit";
    d.face->color.r = 0;
    // Guards the final check: a digest that ignored these three edits would compare equal there
    // without ever having changed.
    ASSERT_NE(DigestOfPicture(d.scene), before);
    d.tile->localPosition.x = 0;
    d.Text().text = "Continue";
    // The same literal as in Drawn gives the same float bit for bit; getting back by arithmetic,
    // such as taking 0.1 off and adding it again, could end on a neighbouring value.
    d.face->color.r = 0.8f;
    EXPECT_EQ(DigestOfPicture(d.scene), before);
}

}  // namespace
