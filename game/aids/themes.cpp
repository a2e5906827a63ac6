// themes.cpp: the three themes and the painter.
#include "game/aids/themes.h"

#include <algorithm>
#include <cmath>

#include "cube_view/cube_aids_view.h"
#include "cube_view/puzzle_canvas_controller.h"
#include "cube_view/puzzle_cube_controller.h"
#include "host/scene.h"
#include "host/ui.h"

namespace {

// Sets the parts that game/aids/theme_colours.inc lists for the theme of that settings-file name.
void Paint(Theme& t, const std::string& theme)
{
// Each entry of the included list becomes one `if` that compares its theme name, written as a
// string by #name, with the requested one. All themes can therefore share the list, and a part
// with no entry for this theme keeps the value it had in `t`.
#define THEME_COLOUR(name, member, r, g, b, a) \
    if (theme == #name) t.member = host::Color(r, g, b, a);
#define THEME_AMOUNT(name, member, value) \
    if (theme == #name) t.member = value;
#include "game/aids/theme_colours.inc"
#undef THEME_COLOUR
#undef THEME_AMOUNT
}

// The light theme is the scene data's own look; its panel colours are how the painter tells the part an
// element plays.
Theme Light()
{
    Theme t;
    t.name = "light";
    t.caption = "Light";
    Paint(t, t.name);
    return t;
}

Theme Dark()
{
    // Starting from the light theme means that any part the list does not give for dark keeps its
    // light value.
    Theme t = Light();
    t.name = "dark";
    t.caption = "Dark";
    Paint(t, t.name);
    // Runs after Paint because it reads the faces just set, and it replaces any givens painted
    // there. Each colour channel drops to 62 percent, 0.50 becoming 0.31, while an opaque alpha
    // stays opaque: 1 * 0.62 + 0.38 = 1.
    for (int i = 0; i < 6; ++i) t.givens[i] = t.faces[i] * 0.62f + host::Color(0, 0, 0, 0.38f);
    return t;
}

Theme HighContrast()
{
    Theme t = Light();
    t.name = "contrast";
    t.caption = "High contrast";
    Paint(t, t.name);
    return t;
}

bool Near(host::Color a, host::Color b)
{
    // The tolerance is just above one step of an 8-bit channel (1/255, about 0.0039), so a colour
    // that is off by one step through rounding still matches, and one that is two steps off does
    // not.
    const host::Color d = glm::abs(a - b);
    return d.r < 0.004f && d.g < 0.004f && d.b < 0.004f && d.a < 0.004f;
}

// The colour that plays the same part in `to` as `authored` does in the light theme; unchanged when the
// colour plays no themed part.
host::Color Translate(host::Color authored, bool isText, const Theme& light, const Theme& to)
{
    // The flag keeps texts and images apart, so a text whose colour equals a panel's is not taken
    // for that panel part. Where two parts share a light colour, the earlier entry wins.
    const std::pair<host::Color Theme::*, bool> parts[] = {
        {&Theme::backdrop, false}, {&Theme::box, false},     {&Theme::subBox, false},
        {&Theme::button, false},   {&Theme::buttonQuiet, false}, {&Theme::ink, true},
        {&Theme::softInk, true},   {&Theme::warnInk, true},   {&Theme::buttonInk, true},
    };
    for (const auto& [member, text] : parts)
        if (text == isText && Near(authored, light.*member)) return to.*member;
    return authored;
}

void Collect(host::Node& node, std::vector<host::Node*>& out)
{
    // The root itself is included, and each parent comes before its children.
    out.push_back(&node);
    for (const auto& child : node.Children()) Collect(*child, out);
}

}  // namespace

const std::vector<Theme>& Themes()
{
    // Built once on first use, so the references FindTheme returns stay valid. Light has to stay
    // first: FindTheme falls back to front(), and the painter reads the authored colours against
    // it.
    static const std::vector<Theme> themes = {Light(), Dark(), HighContrast()};
    return themes;
}

const Theme& FindTheme(const std::string& name)
{
    for (const Theme& t : Themes())
        if (t.name == name) return t;
    return Themes().front();
}

void ThemePainter::Remember(host::Node& root)
{
    std::vector<host::Node*> nodes;
    Collect(root, nodes);
    // References are stored instead of pointers, so a node that has gone by a later Apply can be
    // skipped. A node with both an image and a text gets two entries.
    for (host::Node* n : nodes) {
        if (auto* image = n->Get<host::UIImage>()) panelColours_.push_back({n->Ref(), image->color, false});
        if (auto* text = n->Get<host::UIText>()) panelColours_.push_back({n->Ref(), text->color, true});
    }
}

void ThemePainter::Apply(const Theme& theme, host::Scene& scene, PuzzleCubeController& cube, host::Node* menuCanvas,
                         host::Node* puzzleCanvas)
{
    // The material lists may be shorter than six or have empty slots, so each is checked by
    // itself. Error backgrounds take the plain face colour.
    for (int s = 0; s < 6; ++s) {
        if (s < int(cube.normalBackGroundMaterials.size()) && cube.normalBackGroundMaterials[s])
            cube.normalBackGroundMaterials[s]->color = theme.faces[s];
        if (s < int(cube.hintElementBackgroundMaterials.size()) && cube.hintElementBackgroundMaterials[s])
            cube.hintElementBackgroundMaterials[s]->color = theme.givens[s];
        if (s < int(cube.errorBackgroundMaterials.size()) && cube.errorBackgroundMaterials[s])
            cube.errorBackgroundMaterials[s]->color = theme.faces[s];
    }
    if (cube.selectedElementBackgroundMaterial) cube.selectedElementBackgroundMaterial->color = theme.selected;
    if (cube.puzzleTextMaterial_Normal) cube.puzzleTextMaterial_Normal->color = theme.textNormal;
    if (cube.puzzleTextMaterial_Pencil) cube.puzzleTextMaterial_Pencil->color = theme.textPencil;
    if (auto it = scene.materials.find("GridLine"); it != scene.materials.end() && it->second)
        it->second->color = theme.gridLine;
    if (host::Node* camera = scene.mainCamera.Get())
        if (auto* c = camera->Get<host::Camera>()) c->background = theme.background;

    // The new colours are handed over before the buttons are reset and highlighted again.
    cube.SetButtonColours(theme.buttonSelected, theme.buttonUnselected);
    cube.ResetButtons();
    cube.HighlightSelectedButtons();
    cube.AidsView().SetColours(theme.aids);
    if (puzzleCanvas != nullptr && cube.CanvasController() != nullptr) {
        const std::vector<host::NodeRef>& digits = cube.CanvasController()->NumberButtons;
        std::vector<host::Node*> nodes;
        Collect(*puzzleCanvas, nodes);
        for (host::Node* n : nodes) {
            if (n->Get<host::UIButton>() == nullptr) continue;
            // Digit buttons were coloured just above, selection included; painting them here would
            // wipe out the highlight.
            if (std::find(digits.begin(), digits.end(), n->Ref()) != digits.end()) continue;
            if (auto* image = n->Get<host::UIImage>()) image->color = theme.buttonUnselected;
        }
    }

    if (menuCanvas == nullptr) return;
    // Must happen once, before the first repaint: a later pass would record theme colours as the
    // authored ones. A call without a menu canvas returns earlier and leaves this for the next
    // call.
    if (!remembered_) {
        Remember(*menuCanvas);
        remembered_ = true;
    }
    const Theme& light = Themes().front();
    for (const Authored& a : panelColours_) {
        host::Node* n = a.node.Get();
        if (n == nullptr) continue;
        // Translates from the remembered colour, not the one on screen. After a switch to dark, a
        // button's current colour need no longer match any light part, so going on to high
        // contrast from it could leave the button dark.
        const host::Color c = Translate(a.color, a.isText, light, theme);
        if (a.isText) {
            if (auto* text = n->Get<host::UIText>()) text->color = c;
        } else if (auto* image = n->Get<host::UIImage>()) {
            image->color = c;
        }
    }
}
