// text_size.cpp: the larger-text setting applied to the canvases and to the cube's digits.
#include "game/aids/text_size.h"

#include "cube_view/puzzle_cube_controller.h"
#include "game/settings.h"
#include "host/scene.h"
#include "host/ui.h"

void TextSize::OnSettingsApplied(const GameSettings& settings)
{
    const float scale = settings.largerText ? kLargerCanvasText : 1.0f;
    bool changed = false;
    for (host::Canvas* canvas : Game().Scene().Canvases()) {
        changed = changed || canvas->textScale != scale;
        canvas->textScale = scale;
    }
    PuzzleCubeController& cube = Game().CubeForEdit();
    changed = changed || cube.largerDigits != settings.largerText;
    cube.SetLargerDigits(settings.largerText);
    if (changed) Game().RequestFrames(3);
}
