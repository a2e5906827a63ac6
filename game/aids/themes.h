// themes.h: the colour themes (light, dark, high contrast) and how one is put on the cube, the canvas and
// the menu panels.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "cube_view/play_aids.h"
#include "host/math.h"
#include "host/node.h"

class PuzzleCubeController;
namespace host {
class Scene;
}

struct Theme {
    std::string name;     // as stored in the settings file
    std::string caption;  // as shown on the settings panel
    // The cube.
    std::array<host::Color, 6> faces;
    std::array<host::Color, 6> givens;
    host::Color selected, textNormal, textPencil, gridLine, background;
    PlayAidColours aids;
    host::Color buttonSelected, buttonUnselected;
    // The panels, by the part an element plays in them.
    host::Color backdrop, box, subBox, ink, softInk, warnInk, button, buttonQuiet, buttonInk;
};

// The themes in the order the settings panel cycles through them.
const std::vector<Theme>& Themes();
// The theme of that name; the light theme for a name no theme has.
const Theme& FindTheme(const std::string& name);

// Puts themes on the scene. It remembers the colours the panels had in the scene data, so every theme is
// applied from the same start and a change back to light gives back exactly the authored look.
class ThemePainter {
public:
    // `puzzleCanvas`: its buttons other than the digit buttons (which the cube colours) take the theme's
    // button colour.
    void Apply(const Theme& theme, host::Scene& scene, PuzzleCubeController& cube, host::Node* menuCanvas,
               host::Node* puzzleCanvas);

private:
    struct Authored {
        host::NodeRef node;
        host::Color color;
        bool isText;
    };
    void Remember(host::Node& root);
    bool remembered_ = false;
    std::vector<Authored> panelColours_;
};
