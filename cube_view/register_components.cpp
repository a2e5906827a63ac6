// register_components.cpp: settings of the cube and canvas components.
#include "cube_view/register_components.h"

#include "cube_view/puzzle_canvas_controller.h"
#include "cube_view/puzzle_cube_controller.h"

// Makes the two cube view components known to the host, each under a text name and with a function
// that passes its settings to a field visitor one at a time. The strings are what scene data
// refers to, so a member can be renamed freely as long as its string stays the same.
void RegisterCubeViewComponents(host::ComponentRegistry& r)
{
    r.Add<PuzzleCubeController>("PuzzleCubeController", [](PuzzleCubeController& c, host::FieldVisitor& f) {
        f.Field("templateElementSide0", c.templateElementSide0);
        f.Field("templateElementSide1", c.templateElementSide1);
        f.Field("templateElementSide2", c.templateElementSide2);
        f.Field("templateElementSide3", c.templateElementSide3);
        f.Field("templateElementSide4", c.templateElementSide4);
        f.Field("templateElementSide5", c.templateElementSide5);
        // ClearPuzzleElement indexes this list by a cell's side, and a side past its end keeps the
        // material it had: with four entries, cells of sides 4 and 5 are not repainted.
        f.Field("normalBackGroundMaterials", c.normalBackGroundMaterials);
        f.Field("selectedElementBackgroundMaterial", c.selectedElementBackgroundMaterial);
        f.Field("hintElementBackgroundMaterials", c.hintElementBackgroundMaterials);
        f.Field("puzzleTextMaterial_Normal", c.puzzleTextMaterial_Normal);
        f.Field("puzzleTextMaterial_Pencil", c.puzzleTextMaterial_Pencil);
        f.Field("puzzleCanvas", c.puzzleCanvas);
        f.Field("templateNum1", c.templateNum1);
        // A true value from the scene lasts at most until ResetPuzzle, which sets it to false.
        f.Field("highlightErrors", c.highlightErrors);
    });
    r.Add<PuzzleCanvasController>("PuzzleCanvasController", [](PuzzleCanvasController& c, host::FieldVisitor& f) {
        f.Field("MenuButton", c.MenuButton);
        f.Field("PencilButton", c.PencilButton);
        f.Field("NumberButtons", c.NumberButtons);
        f.Field("PencilSelectedSprite", c.PencilSelectedSprite);
        f.Field("PencilUnselectedSprite", c.PencilUnselectedSprite);
    });
}
