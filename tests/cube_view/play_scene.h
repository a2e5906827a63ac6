// play_scene.h: the real cube scene with an in-game canvas of digit and pencil buttons, and probes of its cells.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cube_view/puzzle_canvas_controller.h"
#include "cube_view/puzzle_cube_controller.h"
#include "host/loop/headless.h"
#include "host/ui.h"

namespace testing_support {

inline const host::Color kAmber{1.0f, 0.769f, 0.272f, 1.0f};
inline const host::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The glyph of one value as the scene shows it.
struct GlyphView {
    std::string text;
    host::Vec3 slot;  // offset from the cell centre along the face's x and y directions, and out of the face
    float scale = 0;  // relative to the digit template's scale
    host::MaterialRef material;
    bool facesLikeTile = false;
};

class PlayScene {
public:
    // Loads the scene's cube view. The cube keeps the scene's in-game canvas, or, where the scene has none,
    // gets one of nine digit buttons and a pencil button; without `withCanvas` it has no canvas at all.
    explicit PlayScene(bool withCanvas = true);

    host::Scene& Scene() { return app->GetScene(); }
    PuzzleElement* Cell(int face, int x, int y) const { return cube->cubeGrid[face]->grid[x][y]; }
    // Every cell holding the same position as `cell`, itself included, in index order.
    std::vector<PuzzleElement*> Copies(const PuzzleElement* cell) const;
    // Gives every cell of the cube the same solution on all copies of a position: position number mod 9, plus 1.
    void AssignConsistentSolution();
    // Writes the same content into every copy of the position (model only; no glyphs).
    void Fill(PuzzleElement* cell, const std::vector<int>& values, int flag);

    host::MaterialRef TileMaterial(const PuzzleElement* cell) const;
    host::MaterialRef Material(const std::string& name) const;
    std::vector<GlyphView> Glyphs(const PuzzleElement* cell) const;
    // Live glyph nodes under the cube node: catches glyphs left behind when a cell was rebuilt.
    int GlyphNodeCount() const;
    // Digits whose buttons show the selected colour; other colours than white and amber are reported as -d.
    std::vector<int> AmberButtons() const;
    host::UIImage& ButtonImage(int digit) const;
    std::string PencilPicture() const;
    std::string PencilOn() const;
    std::string PencilOff() const;

    std::unique_ptr<host::HeadlessHost> app;
    PuzzleCubeController* cube = nullptr;
    PuzzleCanvasController* canvas = nullptr;
    host::Vec3 digitScale{1.0f};
};

}  // namespace testing_support
