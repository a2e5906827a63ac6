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

// The light theme is the scene data's own look; its panel colours are how the painter tells the part an
// element plays.
Theme Light()
{
    Theme t;
    t.name = "light";
    t.caption = "Light";
    t.faces = {{{0.93f, 0.95f, 1.0f, 1}, {0.95f, 0.93f, 1.0f, 1}, {0.93f, 1.0f, 0.96f, 1}, {1.0f, 0.96f, 0.92f, 1},
                {1.0f, 0.94f, 0.95f, 1}, {0.96f, 0.98f, 0.92f, 1}}};
    for (int i = 0; i < 6; ++i) {
        const host::Color f = t.faces[i];
        t.givens[i] = {std::round(f.r * 0.82f * 1000) / 1000, std::round(f.g * 0.82f * 1000) / 1000,
                       std::round(f.b * 0.82f * 1000) / 1000, 1};
    }
    t.selected = {1.0f, 0.83f, 0.45f, 1};
    t.textNormal = {0.1f, 0.16f, 0.36f, 1};
    t.textPencil = {0.38f, 0.42f, 0.5f, 1};
    t.gridLine = {0.2f, 0.24f, 0.34f, 1};
    t.background = {0.13f, 0.15f, 0.22f, 1};
    t.buttonSelected = {1.0f, 0.769f, 0.272f, 1};
    t.buttonUnselected = {1, 1, 1, 1};
    t.backdrop = {0.02f, 0.03f, 0.06f, 0.62f};
    t.box = {0.95f, 0.96f, 0.98f, 1};
    t.subBox = {0.86f, 0.89f, 0.95f, 1};
    t.ink = {0.1f, 0.13f, 0.24f, 1};
    t.softInk = {0.36f, 0.4f, 0.5f, 1};
    t.warnInk = {0.72f, 0.28f, 0.12f, 1};
    t.button = {0.2f, 0.4f, 0.76f, 1};
    t.buttonQuiet = {0.5f, 0.55f, 0.64f, 1};
    t.buttonInk = {1, 1, 1, 1};
    return t;
}

Theme Dark()
{
    Theme t = Light();
    t.name = "dark";
    t.caption = "Dark";
    t.faces = {{{0.2f, 0.23f, 0.3f, 1}, {0.23f, 0.21f, 0.3f, 1}, {0.19f, 0.26f, 0.24f, 1}, {0.28f, 0.24f, 0.2f, 1},
                {0.28f, 0.21f, 0.24f, 1}, {0.24f, 0.27f, 0.2f, 1}}};
    for (int i = 0; i < 6; ++i) t.givens[i] = t.faces[i] * 0.62f + host::Color(0, 0, 0, 0.38f);
    t.selected = {0.62f, 0.45f, 0.1f, 1};
    t.textNormal = {0.93f, 0.95f, 1.0f, 1};
    t.textPencil = {0.66f, 0.7f, 0.8f, 1};
    t.gridLine = {0.55f, 0.6f, 0.72f, 1};
    t.background = {0.03f, 0.04f, 0.07f, 1};
    t.aids.houseTint = {0.45f, 0.6f, 1.0f, 1};
    t.aids.houseAmount = 0.18f;
    t.aids.sameDigitTint = {0.35f, 0.55f, 1.0f, 1};
    t.aids.sameDigitAmount = 0.42f;
    t.aids.outline = {1.0f, 0.78f, 0.2f, 1};
    t.aids.conflict = {1.0f, 0.35f, 0.35f, 1};
    t.aids.pencilHighlight = {0.55f, 0.8f, 1.0f, 1};
    t.aids.digitInk = {0.1f, 0.13f, 0.24f, 1};
    t.buttonSelected = {0.95f, 0.7f, 0.25f, 1};
    t.buttonUnselected = {0.72f, 0.76f, 0.84f, 1};
    t.box = {0.14f, 0.16f, 0.22f, 1};
    t.subBox = {0.2f, 0.23f, 0.31f, 1};
    t.ink = {0.92f, 0.94f, 0.98f, 1};
    t.softInk = {0.66f, 0.7f, 0.78f, 1};
    t.warnInk = {1.0f, 0.6f, 0.4f, 1};
    t.button = {0.26f, 0.45f, 0.82f, 1};
    t.buttonQuiet = {0.36f, 0.4f, 0.48f, 1};
    return t;
}

Theme HighContrast()
{
    Theme t = Light();
    t.name = "contrast";
    t.caption = "High contrast";
    for (int i = 0; i < 6; ++i) {
        t.faces[i] = {1, 1, 1, 1};
        t.givens[i] = {0.78f, 0.78f, 0.78f, 1};
    }
    t.selected = {1.0f, 0.86f, 0.0f, 1};
    t.textNormal = {0, 0, 0, 1};
    t.textPencil = {0.15f, 0.15f, 0.15f, 1};
    t.gridLine = {0, 0, 0, 1};
    t.background = {0, 0, 0, 1};
    t.aids.houseTint = {0.0f, 0.75f, 1.0f, 1};
    t.aids.houseAmount = 0.3f;
    t.aids.sameDigitTint = {0.0f, 0.45f, 1.0f, 1};
    t.aids.sameDigitAmount = 0.55f;
    t.aids.outline = {0, 0, 0, 1};
    t.aids.conflict = {0.85f, 0, 0, 1};
    t.aids.pencilHighlight = {0, 0.2f, 0.85f, 1};
    t.aids.digitInk = {0, 0, 0, 1};
    t.aids.dimAlpha = 0.22f;
    t.buttonSelected = {1.0f, 0.86f, 0.0f, 1};
    t.buttonUnselected = {1, 1, 1, 1};
    t.backdrop = {0, 0, 0, 0.8f};
    t.box = {1, 1, 1, 1};
    t.subBox = {0.88f, 0.88f, 0.88f, 1};
    t.ink = {0, 0, 0, 1};
    t.softInk = {0.15f, 0.15f, 0.15f, 1};
    t.warnInk = {0.7f, 0, 0, 1};
    t.button = {0, 0, 0, 1};
    t.buttonQuiet = {0.3f, 0.3f, 0.3f, 1};
    return t;
}

bool Near(host::Color a, host::Color b)
{
    const host::Color d = glm::abs(a - b);
    return d.r < 0.004f && d.g < 0.004f && d.b < 0.004f && d.a < 0.004f;
}

// The colour that plays the same part in `to` as `authored` does in the light theme; unchanged when the
// colour plays no themed part.
host::Color Translate(host::Color authored, bool isText, const Theme& light, const Theme& to)
{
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
    out.push_back(&node);
    for (const auto& child : node.Children()) Collect(*child, out);
}

}  // namespace

const std::vector<Theme>& Themes()
{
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
    for (host::Node* n : nodes) {
        if (auto* image = n->Get<host::UIImage>()) panelColours_.push_back({n->Ref(), image->color, false});
        if (auto* text = n->Get<host::UIText>()) panelColours_.push_back({n->Ref(), text->color, true});
    }
}

void ThemePainter::Apply(const Theme& theme, host::Scene& scene, PuzzleCubeController& cube, host::Node* menuCanvas,
                         host::Node* puzzleCanvas)
{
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
            if (std::find(digits.begin(), digits.end(), n->Ref()) != digits.end()) continue;
            if (auto* image = n->Get<host::UIImage>()) image->color = theme.buttonUnselected;
        }
    }

    if (menuCanvas == nullptr) return;
    if (!remembered_) {
        Remember(*menuCanvas);
        remembered_ = true;
    }
    const Theme& light = Themes().front();
    for (const Authored& a : panelColours_) {
        host::Node* n = a.node.Get();
        if (n == nullptr) continue;
        const host::Color c = Translate(a.color, a.isText, light, theme);
        if (a.isText) {
            if (auto* text = n->Get<host::UIText>()) text->color = c;
        } else if (auto* image = n->Get<host::UIImage>()) {
            image->color = c;
        }
    }
}
