// scene_pass_digest_test.cpp: the scene pass's digest changes with everything the cube pass reads and with
// nothing that only the canvases read, while the whole picture's digest changes with both.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "host/picture_digest.h"
#include "host/render_components.h"
#include "host/scene.h"
#include "host/ui.h"

namespace {

// A camera, a tile with a glyph and a hidden tile; a canvas with a text, and a canvas under the tile
// (the scene pass skips canvases wherever they hang).
struct Scene {
    // The scene owns the nodes; the raw pointers below only let a case reach the node it edits,
    // and hold because no case destroys one.
    host::Scene scene;
    // One material is shared by the tile, the glyph and the hidden tile, so a single write to its
    // colour reaches all their renderers, as a theme change does.
    host::MaterialRef face = std::make_shared<host::Material>(host::Material{"Face", host::Color(0.8f, 0.8f, 0.9f, 1)});
    host::Node* camera;
    host::Node* tile;
    host::Node* glyph;
    host::Node* hiddenTile;
    host::Node* label;
    host::Node* innerLabel;

    Scene()
    {
        camera = scene.Create("Camera").Get();
        camera->Add<host::Camera>();
        scene.mainCamera = camera->Ref();
        tile = scene.Create("Tile").Get();
        tile->Add<host::MeshRenderer>().material = face;
        glyph = scene.Create("Glyph", tile).Get();
        glyph->Add<host::MeshRenderer>().material = face;
        glyph->Add<host::TextMesh>().text.assign(1, '7');
        hiddenTile = scene.Create("Hidden", tile).Get();
        hiddenTile->Add<host::MeshRenderer>().material = face;
        // It starts inactive so that a case can show it and expect the scene pass's digest to
        // change.
        hiddenTile->SetActive(false);
        host::Node* canvas = scene.Create("Canvas").Get();
        canvas->Add<host::Canvas>();
        label = scene.Create("Timer", canvas).Get();
        label->Add<host::RectTransform>();
        label->Add<host::UIText>().text = "0:41";
        host::Node* inner = scene.Create("InnerCanvas", tile).Get();
        inner->Add<host::Canvas>();
        innerLabel = scene.Create("InnerText", inner).Get();
        innerLabel->Add<host::UIText>().text = "under the tile";
    }
};

// Every case gets a scene of its own, takes both digests, makes one edit and takes them again. The
// picture's digest must differ each time, the scene pass's only where the case says that the cube
// pass reads the edited value.
TEST(ScenePassDigest, FollowsTheCubePassAndNotTheCanvases)
{
    // The text names the edit in failure messages, and the flag tells whether the scene pass's
    // digest has to change with it.
    struct Case {
        const char* change;
        bool cubePass;
        std::function<void(Scene&)> make;
    };
    const Case cases[] = {
        {"the tile turned", true, [](Scene& s) { s.tile->localRotation = host::Quat(host::Vec3(0.0f, 0.3f, 0.0f)); }},
        {"the glyph's digit", true, [](Scene& s) { s.glyph->Get<host::TextMesh>()->text = "8"; }},
        {"the shared material's colour (a theme)", true, [](Scene& s) { s.face->color.r = 0.2f; }},
        {"the camera moved (a zoom)", true, [](Scene& s) { s.camera->localPosition.z -= 1.0f; }},
        {"the background", true, [](Scene& s) { s.camera->Get<host::Camera>()->background.g = 0.5f; }},
        {"a hidden tile shown", true, [](Scene& s) { s.hiddenTile->SetActive(true); }},
        {"the screen's size", true, [](Scene& s) { s.scene.device.SetScreenSize(800, 600); }},
        {"the timer's text", false, [](Scene& s) { s.label->Get<host::UIText>()->text = "0:42"; }},
        {"a text's colour", false, [](Scene& s) { s.label->Get<host::UIText>()->color.b = 0.1f; }},
        {"a layout rectangle", false, [](Scene& s) { s.label->Get<host::RectTransform>()->sizeDelta.x += 4.0f; }},
        {"a text on a canvas under the tile", false, [](Scene& s) { s.innerLabel->Get<host::UIText>()->text = "x"; }},
        {"the label hidden", false, [](Scene& s) { s.label->SetActive(false); }},
    };
    for (const Case& c : cases) {
        Scene s;
        // Both digests come from the very scene that is then edited, so the edit is the only
        // difference between the two readings.
        const uint64_t pass = host::DigestOfScenePass(s.scene), whole = host::DigestOfPicture(s.scene);
        c.make(s);
        // Checked for canvas edits too, this proves that the edit took effect. Without it, an edit
        // that did nothing would pass the equality check below. Turning "0:41" into "0:42", for
        // instance, must change this digest and leave the scene pass's as it was.
        EXPECT_NE(host::DigestOfPicture(s.scene), whole) << c.change << ": the picture's digest missed it";
        if (c.cubePass) {
            EXPECT_NE(host::DigestOfScenePass(s.scene), pass) << c.change << ": the scene pass's digest missed it";
        } else {
            // Equality matters as much as change: a digest that took in canvas values would differ
            // here at every tick of a timer, though nothing in the cube pass had changed.
            EXPECT_EQ(host::DigestOfScenePass(s.scene), pass) << c.change << ": only the canvases show it";
        }
    }
}

}  // namespace
