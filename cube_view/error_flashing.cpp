// error_flashing.cpp: the per-frame flashing of cells marked as mistakes.
#include <algorithm>
#include <cmath>

#include "cube_view/puzzle_cube_controller.h"
#include "display/on_demand_rendering_controller.h"
#include "host/scene.h"

void PuzzleCubeController::OnFrame()
{
    // The aids first: the flashing below then colours the tiles of marked mistakes over their tints.
    RefreshAids();
    if (!highlightErrors) return;
    Quorvane::Utility::OnDemandRenderingController::Instance().RequestTargetFrameRate(0);

    // One colour for every flagged tile of this frame, swinging between the normal and selected colours.
    const float t = GetScene().clock.fixedTime;
    const long k = long(std::floor(t / errorHighlightFlashRate));
    const float f = std::clamp(t - std::floor(t), 0.0f, 1.0f);
    const host::Color a = normalBackGroundMaterials.empty() || !normalBackGroundMaterials[0]
                              ? host::Color(1.0f) : normalBackGroundMaterials[0]->color;
    const host::Color b = selectedElementBackgroundMaterial ? selectedElementBackgroundMaterial->color : host::Color(1.0f);
    const host::Color colour = k % 2 == 0 ? a + (b - a) * f : b + (a - b) * f;

    for (int s = 0; s < SIDES; ++s) {
        if (!cubeGrid[s] || s >= int(errorBackgroundMaterials.size())) continue;
        const host::MaterialRef& material = errorBackgroundMaterials[s];
        for (PuzzleElement* cell : cubeGrid[s]->PuzzleElementList()) {
            if (cell->isEmpty() || cell->IsCorrect() || !cell->FlaggedForError()) continue;
            SetTileMaterial(cell, material);
            material->color = colour;
        }
    }
}
