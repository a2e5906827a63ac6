// cube_aids_view.h: draws the play aids on the cube and its digit buttons: tinted houses and same digits,
// the selected cell's outline, conflicts, and the digits left. It watches the cube and redraws only when
// the content, the selection, the error marks or the settings changed.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "cube_view/cube_content.h"
#include "cube_view/play_aids.h"
#include "host/node.h"
#include "host/render_components.h"

namespace host {
struct UIText;
}

class PuzzleCubeController;
class PuzzleElement;

class CubeAidsView {
public:
    explicit CubeAidsView(PuzzleCubeController& cube);

    // Redraws when something the aids show has changed; `force` redraws anyway (after a theme change).
    void Refresh(bool force = false);
    // Takes new colours and remixes the tints from the cube's present tile materials.
    void SetColours(const PlayAidColours& colours);
    // The selection frames take the size for the cube's present distance (PuzzleCubeController::closeUpMarks).
    void FrameSizeChanged();
    const PlayAidColours& Colours() const { return colours_; }

    // What is drawn, for tests.
    bool InConflict(int position) const { return conflict_[position]; }
    bool OutlineShown(const PuzzleElement* cell) const;
    bool CueShown(const PuzzleElement* cell) const;
    int DigitsLeft(int digit) const { return digitsLeft_[digit]; }
    const host::MaterialRef& HouseMaterial(int side, bool given) const;
    const host::MaterialRef& SameDigitMaterial(int side, bool given) const;
    const host::MaterialRef& ConflictTextMaterial() const { return conflictText_; }
    const host::MaterialRef& PencilHighlightMaterial() const { return pencilHighlight_; }
    const host::MaterialRef& GivenTextMaterial() const { return givenText_; }

    // The marks of an explained step, by position (a StepMark each), drawn over every other tint; the
    // pencil marks of `digits` (bit d - 1 for digit d) in its marked cells are drawn like the selected digit's.
    // kStepReason: a placed digit that rules the step's other cells out; kStepPivot: a wing's pivot, apart
    // from its pincers (kStepCell).
    enum StepMark : uint8_t { kStepNone = 0, kStepHouse = 1, kStepCell = 2, kStepResult = 3, kStepReason = 4, kStepPivot = 5 };
    static constexpr int kStepMarkKinds = 5;
    void SetStepMarks(const std::array<uint8_t, 386>& marks, uint16_t digits = 0);
    // The candidates a step removes from cells that hold no marks, by position (bit d - 1 for digit d): drawn
    // struck through in those cells, so that the removal shows without writing marks.
    void SetStepStruck(const std::array<uint16_t, 386>& struck);
    const std::array<uint16_t, 386>& StepStruck() const { return stepStruck_; }
    // The struck digits' nodes as drawn, for tests: one per digit and copy of a cell.
    const std::vector<host::NodeRef>& StruckGlyphs() const { return struckGlyphs_; }
    uint16_t StepDigits() const { return stepDigits_; }
    const std::array<uint8_t, 386>& StepMarks() const { return stepMarks_; }
    const host::MaterialRef& StepMaterial(uint8_t mark, int side, bool given) const;

private:
    void BuildMaterials();
    void Remix();
    void DrawTiles(int selectedPosition, int selectedDigit, const std::array<int, 386>& finals);
    void DrawGlyphs(int selectedDigit, const std::array<int, 386>& finals);
    void DrawMarkers();
    void DrawStepMarks();
    void DrawStruck();
    void DrawDigitsLeft(const std::array<int, 386>& finals);
    // True when the canvas points at other digit buttons than the ones drawn (a turn of the screen).
    bool DigitButtonsMoved() const;
    host::NodeRef MarkerSet(int cellIndex, bool outline);
    void ShowMarker(std::vector<host::NodeRef>& sets, int cellIndex, bool outline, bool shown);
    static void PlaceFrameBars(host::Node& set, bool closeUp);

    PuzzleCubeController& cube_;
    PlayAidColours colours_;
    bool built_ = false;
    std::vector<host::MaterialRef> house_, houseGiven_, same_, sameGiven_;
    host::MaterialRef outline_, cue_, conflictText_, pencilHighlight_, givenText_, struck_;

    // What the last drawing was made from.
    bool drawn_ = false;
    CubeContent content_;
    std::array<uint8_t, 386> solutions_{};
    std::bitset<486> flagged_;
    const PuzzleElement* selected_ = nullptr;
    PlayAidSettings settings_;
    bool highlightErrors_ = false;
    bool tintsShown_ = false;

    std::array<bool, 386> conflict_{};
    std::array<bool, 486> cue_shown_{};
    std::array<bool, 486> outline_shown_{};
    std::array<int, 10> digitsLeft_{};
    std::vector<int> restyledCells_;  // cells whose glyphs were given an aid's material last time
    std::vector<host::NodeRef> outlineSets_, cueSets_;
    std::array<uint8_t, 386> stepMarks_{}, stepMarksDrawn_{};
    uint16_t stepDigits_ = 0, stepDigitsDrawn_ = 0;
    std::array<uint16_t, 386> stepStruck_{}, stepStruckDrawn_{};
    std::vector<host::NodeRef> struckGlyphs_;
    std::vector<host::MaterialRef> stepMaterials_;  // per mark 1..kStepMarkKinds, per side, plain then given
    // Looked up once: the tiles live as long as the cube, the buttons as long as the canvas.
    std::array<host::MeshRenderer*, 486> tileRenderers_{};
    struct ButtonTexts {
        host::NodeRef button;
        host::UIText* digit = nullptr;
        host::UIText* left = nullptr;
    };
    std::vector<ButtonTexts> buttonTexts_;
    void SetTile(int cellIndex, const host::MaterialRef& material);
};
