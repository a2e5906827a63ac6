// face_edge_strips.h: for a face turned square to the player, the next line of each neighbouring face folded
// out flat beside the face's edge, so that the houses of the edge cells can still be read where they run on.
#pragma once

#include <array>
#include <vector>

#include "host/node.h"

class PuzzleCubeController;
class PuzzleElement;

class FaceEdgeStrips {
public:
    // In cell widths: the room between the face's edge and a strip, and a strip's depth away from the edge.
    static constexpr float kGap = 0.06f;
    static constexpr float kDepth = 0.45f;
    // How far the strips reach beyond the face's edge, for the view that must keep them on the screen.
    static constexpr float kReach = kGap + kDepth;

    // The strips' nodes belong to the cube's scene and end with it.
    explicit FaceEdgeStrips(PuzzleCubeController& cube);
    FaceEdgeStrips(const FaceEdgeStrips&) = delete;
    FaceEdgeStrips& operator=(const FaceEdgeStrips&) = delete;

    // Lays the strips out around `face` and shows them; Hide takes them away.
    void Show(int face);
    void Hide();
    // The face the strips stand around, or -1 when none are shown.
    int ShownFace() const { return face_; }
    // Copies what the neighbouring cells show now: their tiles' material and their digit, if one is placed.
    void Refresh();

    // One cell of a strip: the neighbouring face's cell it shows, its tile and its digit.
    struct Cell {
        const PuzzleElement* source = nullptr;
        host::NodeRef tile, digit;
    };
    // The four strips, top, bottom, left and right as the face is seen, nine cells each along the edge.
    const std::vector<Cell>& Cells() const { return cells_; }

private:
    void Build(int face);

    PuzzleCubeController& cube_;
    host::NodeRef root_;
    std::vector<Cell> cells_;
    int face_ = -1;
    int builtFace_ = -1;
};
