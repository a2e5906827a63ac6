// puzzle_element.cpp: cell content operations; glyph nodes are destroyed with the values they show.
#include "cube_view/puzzle_element.h"

#include <algorithm>

#include "cube_view/puzzle_grid.h"
#include "host/scene.h"

namespace {

// A null ref is skipped, so values can be removed before their glyphs are built.
void DestroyNode(host::NodeRef& ref)
{
    if (host::Node* node = ref.Get()) node->GetScene().Destroy(ref);
}

}  // namespace

PuzzleElement::PuzzleElement(int x_, int y_, int side_) : x(x_), y(y_), side(side_) {}

host::Vec3 PuzzleElement::GetNormal() const
{
    switch (side) {
        case 0: return {0, 0, -1};
        case 1: return {1, 0, 0};
        case 2: return {0, 0, 1};
        case 3: return {-1, 0, 0};
        case 4: return {0, 1, 0};
        case 5: return {0, -1, 0};
        default: return {0, 0, 0};
    }
}

bool PuzzleElement::isHint() const { return (flag & PuzzleGrid::FLAGS::HINT) > 0; }

// Neither checks for duplicates nor makes a glyph; CreateNodesForNumberValues does the latter. New
// content drops an earlier error mark.
void PuzzleElement::AddValue(int value)
{
    PuzzleValueWithNode entry;
    entry.value = value;
    valueNodes.push_back(entry);
    flaggedForError_ = false;
}

bool PuzzleElement::ContainsValue(int value) const
{
    return std::any_of(valueNodes.begin(), valueNodes.end(), [value](const auto& v) { return v.value == value; });
}

void PuzzleElement::RemoveValue(int value)
{
    auto it = std::find_if(valueNodes.begin(), valueNodes.end(), [value](const auto& v) { return v.value == value; });
    if (it == valueNodes.end()) return;
    // The glyph goes first, because erasing the entry loses the ref needed to destroy it.
    DestroyNode(it->numberObj);
    valueNodes.erase(it);
}

bool PuzzleElement::IsCorrect() const { return valueNodes.size() == 1 && valueNodes.front().value == solvedValue; }

void PuzzleElement::ToggleForErrorHighlighting()
{
    // Only ever raises the mark; AddValue and RemoveAllValues lower it.
    if (!isEmpty() && !IsCorrect()) flaggedForError_ = true;
}

// GetErrorCount sums these shares and truncates, so each wrong position must total slightly over
// 1: three corner copies give 1.0002, two edge copies 1.0002, an inner cell 1.001. The surplus
// must also stay below 1 overall; 294 wrong inner cells add only 0.294.
float PuzzleElement::GetErrorContribution() const
{
    if (isEmpty() || IsCorrect()) return 0.0f;
    constexpr int far = PuzzleGrid::GRIDSIZE - 1;
    const bool borderX = x == 0 || x == far;
    const bool borderY = y == 0 || y == far;
    if (borderX && borderY) return 0.3334f;
    if (borderX || borderY) return 0.5001f;
    return 1.001f;
}

void PuzzleElement::SetMaterialForNumbers(const host::MaterialRef& material)
{
    for (auto& entry : valueNodes) {
        if (host::Node* node = entry.numberObj.Get()) {
            if (auto* renderer = node->Get<host::MeshRenderer>()) renderer->material = material;
        }
    }
}

// Keeps the values, so the glyphs can be rebuilt from them at another size.
void PuzzleElement::DestroyAllNodes()
{
    for (auto& entry : valueNodes) DestroyNode(entry.numberObj);
}

void PuzzleElement::RemoveAllValues()
{
    DestroyAllNodes();
    valueNodes.clear();
    flaggedForError_ = false;
}

// Wipes the solution too, which is why ResetPuzzle saves solvedValue and puts it back.
void PuzzleElement::Clear()
{
    flag = 0;
    solvedValue = 0;
    RemoveAllValues();
}
