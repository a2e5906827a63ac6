// puzzle_element.h: one cell of one face: its solution, flag bits, entries and their glyph nodes.
#pragma once

#include <vector>

#include "host/math.h"
#include "host/node.h"
#include "host/render_components.h"

// One value entered in a cell, with the glyph node that shows it (null until the glyphs are built).
class PuzzleValueWithNode {
public:
    int value = 0;
    host::NodeRef numberObj;
};

class PuzzleElement {
public:
    PuzzleElement(int x, int y, int side);

    int x;
    int y;
    int side;
    int flag = 0;
    int solvedValue = 0;
    std::vector<PuzzleValueWithNode> valueNodes;
    host::NodeRef elementBackground;

    bool FlaggedForError() const { return flaggedForError_; }
    void SetFlaggedForError(bool flagged) { flaggedForError_ = flagged; }

    // Outward unit normal of the cell's face in the cube's own frame; zero for a face outside 0..5.
    host::Vec3 GetNormal() const;
    bool isEmpty() const { return valueNodes.empty(); }
    bool isHint() const;
    void AddValue(int value);
    bool ContainsValue(int value) const;
    void RemoveValue(int value);
    bool IsCorrect() const;
    void ToggleForErrorHighlighting();
    // This cell's share of one mistake: the copies of a wrong position add up to just over one.
    float GetErrorContribution() const;
    void SetMaterialForNumbers(const host::MaterialRef& material);
    void DestroyAllNodes();
    void RemoveAllValues();
    void Clear();

private:
    bool flaggedForError_ = false;
};
