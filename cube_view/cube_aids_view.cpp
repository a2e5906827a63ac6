// cube_aids_view.cpp: the drawing of the play aids, and the automatic removal of pencil marks.
#include "cube_view/cube_aids_view.h"

#include <algorithm>
#include <bit>
#include <string>

#include "cube_view/cell_frame.h"
#include "cube_view/puzzle_canvas_controller.h"
#include "cube_view/puzzle_cube_controller.h"
#include "host/scene.h"
#include "host/ui.h"
#include "model/cube_houses.h"

namespace {

// Draws the play aids over the cube: tile tints, restyled digits, outline and clash markers,
// struck digits and the counts on the digit buttons. Refresh takes a snapshot of the cube, returns
// early if nothing it draws from has changed, and otherwise stores the snapshot and runs the
// drawing steps, which read it. Tiles and markers are addressed by cell index, one for each copy
// on a face, while digits, clashes and step marks go by position, which the copies of a shared
// cell have in common. The tile tints must come before the step marks, which paint over them.
constexpr float kMarkerLift = -0.007f;
// A lone struck digit in a cell without marks, as a share of a full-size digit.
constexpr float kLoneStruckScale = 0.6f;  // toward the viewer: over the tile and the grid lines, under the digits

PuzzleElement* CellOf(const PuzzleCubeController& cube, int index)
{
    const cube::CellCoord c = cube::DecodeCell(index);
    const auto& face = cube.cubeGrid[c.face];
    // Null when the face is not built. Most callers use the result unchecked, relying on Refresh
    // to return while a face is missing.
    return face ? face->grid[c.x][c.y] : nullptr;
}

// The inverse of CellOf. Six faces of 81 cells give 486 indices; the 12 edges share 7 cells each
// between two faces and the 8 corners are shared by three, so 486 - 84 - 16 leaves the 386
// positions.
int IndexOf(const PuzzleElement& cell) { return cube::CellIndex(cell.side, cell.x, cell.y); }

host::Color Mix(host::Color base, host::Color tint, float amount)
{
    // An amount of 0 gives the base and 1 the tint: a channel of 1.0 mixed with 0.25 by 0.3
    // becomes 0.775. The base's alpha is kept, so a tint cannot change how opaque a tile is.
    host::Color c = base + (tint - base) * amount;
    c.a = base.a;
    return c;
}

const host::MaterialRef& At(const std::vector<host::MaterialRef>& list, int side)
{
    // Stands in for a side outside the list; SetTile ignores an empty material, so the tile then
    // keeps the one it has.
    static const host::MaterialRef none;
    return side >= 0 && side < int(list.size()) ? list[side] : none;
}

void StyleGlyph(const PuzzleValueWithNode& entry, const host::MaterialRef& material, bool bold)
{
    host::Node* glyph = entry.numberObj.Get();
    if (glyph == nullptr) return;
    if (auto* renderer = glyph->Get<host::MeshRenderer>()) renderer->material = material;
    if (auto* text = glyph->Get<host::TextMesh>()) text->bold = bold;
}

// The position's single final entry (a given or a digit), or 0 for an empty cell or pencil marks.
int FinalDigit(PackedCell packed) { return PackedCount(packed) == 1 && !PackedPencil(packed) ? PackedValue(packed, 0) : 0; }

}  // namespace

// Holds a reference, so the controller must outlive the view. Materials and markers wait for a
// Refresh that finds all faces built.
CubeAidsView::CubeAidsView(PuzzleCubeController& cube) : cube_(cube) {}

void CubeAidsView::BuildMaterials()
{
    // The materials are made once and afterwards only recoloured, so tiles and glyphs that already
    // hold them follow a colour change without being assigned again.
    if (built_) return;
    built_ = true;
    auto make = [](const char* name) {
        auto m = std::make_shared<host::Material>();
        m->name = name;
        return m;
    };
    for (int s = 0; s < PuzzleCubeController::SIDES; ++s) {
        house_.push_back(make("AidHouse"));
        houseGiven_.push_back(make("AidHouseGiven"));
        same_.push_back(make("AidSameDigit"));
        sameGiven_.push_back(make("AidSameDigitGiven"));
    }
    // Two for each kind of mark and face, plain and given, in the slot order that Remix fills and
    // StepMaterial reads.
    for (int i = 0; i < kStepMarkKinds * 2 * PuzzleCubeController::SIDES; ++i) stepMaterials_.push_back(make("StepMark"));
    outline_ = make("AidOutline");
    cue_ = make("AidConflictCue");
    conflictText_ = make("AidConflictText");
    pencilHighlight_ = make("AidPencilHighlight");
    givenText_ = make("AidGivenText");
    struck_ = make("StepStruck");
    // One empty slot per cell; MarkerSet fills a slot when its marker is first shown.
    outlineSets_.assign(cube::kCells, {});
    cueSets_.assign(cube::kCells, {});
    for (int i = 0; i < cube::kCells; ++i) {
        host::Node* tile = CellOf(cube_, i)->elementBackground.Get();
        // These raw pointers are not looked up again, so the tiles and their renderers have to
        // stay in place as long as the view draws.
        tileRenderers_[i] = tile != nullptr ? tile->Get<host::MeshRenderer>() : nullptr;
    }
    Remix();
}

void CubeAidsView::Remix()
{
    for (int s = 0; s < PuzzleCubeController::SIDES; ++s) {
        const host::MaterialRef& normal = At(cube_.normalBackGroundMaterials, s);
        const host::MaterialRef& given = At(cube_.hintElementBackgroundMaterials, s);
        // A face without a normal material is mixed from white, and one without a given material
        // from its normal colour. The base colours are read only here, so a later change to them
        // shows in the tints after the next Remix.
        const host::Color n = normal ? normal->color : host::Color(1.0f);
        const host::Color g = given ? given->color : n;
        house_[s]->color = Mix(n, colours_.houseTint, colours_.houseAmount);
        houseGiven_[s]->color = Mix(g, colours_.houseTint, colours_.houseAmount);
        same_[s]->color = Mix(n, colours_.sameDigitTint, colours_.sameDigitAmount);
        sameGiven_[s]->color = Mix(g, colours_.sameDigitTint, colours_.sameDigitAmount);
    }
    // An explained step: its houses lightly, its cells strongly, its result in a colour of its own, the
    // digits that rule its other cells out in a blue, a wing's pivot deeper than its pincers.
    const host::Color stepTint{0.25f, 0.75f, 0.55f, 1.0f}, resultTint{0.98f, 0.55f, 0.2f, 1.0f};
    const host::Color reasonTint{0.3f, 0.5f, 0.98f, 1.0f}, pivotTint{0.1f, 0.55f, 0.35f, 1.0f};
    const host::Color tints[kStepMarkKinds] = {stepTint, stepTint, resultTint, reasonTint, pivotTint};
    const float stepAmounts[kStepMarkKinds] = {0.3f, 0.62f, 0.6f, 0.55f, 0.75f};
    for (int mark = 0; mark < kStepMarkKinds; ++mark)
        for (int s = 0; s < PuzzleCubeController::SIDES; ++s)
            for (int given = 0; given < 2; ++given) {
                const host::MaterialRef& base = At(given ? cube_.hintElementBackgroundMaterials : cube_.normalBackGroundMaterials, s);
                const host::Color b = base ? base->color : host::Color(1.0f);
                // mark counts from 0 here, while the marks themselves start at 1. With six faces,
                // mark 2 on side 3 for a given lands in slot (2 * 6 + 3) * 2 + 1 = 31.
                stepMaterials_[(mark * PuzzleCubeController::SIDES + s) * 2 + given]->color =
                    Mix(b, tints[mark], stepAmounts[mark]);
            }
    outline_->color = colours_.outline;
    cue_->color = colours_.conflict;
    conflictText_->color = colours_.conflict;
    pencilHighlight_->color = colours_.pencilHighlight;
    givenText_->color = colours_.givenInk;
    struck_->color = colours_.conflict;
}

void CubeAidsView::SetColours(const PlayAidColours& colours)
{
    colours_ = colours;
    // Before the first build there is nothing to recolour, and BuildMaterials will mix from the
    // colours just stored. The refresh is forced because the early return in Refresh does not
    // compare colours.
    if (built_) Remix();
    Refresh(true);
}

void CubeAidsView::SetTile(int cellIndex, const host::MaterialRef& material)
{
    host::MeshRenderer* renderer = tileRenderers_[cellIndex];
    // An empty material leaves the tile alone, and an equal one is not written again, so
    // repainting all the cells writes only those that change.
    if (renderer != nullptr && material && renderer->material != material) renderer->material = material;
}

const host::MaterialRef& CubeAidsView::HouseMaterial(int side, bool given) const
{
    // Until BuildMaterials has run the lists are empty, and the answer is an empty material.
    return At(given ? houseGiven_ : house_, side);
}

const host::MaterialRef& CubeAidsView::SameDigitMaterial(int side, bool given) const
{
    return At(given ? sameGiven_ : same_, side);
}

const host::MaterialRef& CubeAidsView::StepMaterial(uint8_t mark, int side, bool given) const
{
    static const host::MaterialRef none;
    // kStepNone and unknown marks get an empty material, as does a call before the materials are
    // built. The check also keeps mark - 1 from going below zero in the index.
    if (mark < kStepHouse || mark > kStepMarkKinds || side < 0 || side >= PuzzleCubeController::SIDES ||
        stepMaterials_.empty())
        return none;
    return stepMaterials_[((mark - 1) * PuzzleCubeController::SIDES + side) * 2 + (given ? 1 : 0)];
}

void CubeAidsView::SetStepMarks(const std::array<uint8_t, 386>& marks, uint16_t digits)
{
    // Marks are stored by position, so all copies of a shared cell show the same one. In digits,
    // bit d - 1 stands for digit d: 2 and 5 together are binary 10010. The refresh needs no force,
    // since the marks are compared with those last drawn.
    stepMarks_ = marks;
    stepDigits_ = digits;
    Refresh();
}

void CubeAidsView::SetStepStruck(const std::array<uint16_t, 386>& struck)
{
    // One mask of digits for each position, with bit d - 1 for digit d.
    stepStruck_ = struck;
    Refresh();
}

// Answers from what was last drawn, so a selection made since then does not count until the next
// Refresh.
bool CubeAidsView::OutlineShown(const PuzzleElement* cell) const { return cell != nullptr && outline_shown_[IndexOf(*cell)]; }

bool CubeAidsView::CueShown(const PuzzleElement* cell) const { return cell != nullptr && cue_shown_[IndexOf(*cell)]; }

void CubeAidsView::Refresh(bool force)
{
    // A cube still being built is left alone, and nothing is stored, so the next call starts
    // afresh.
    for (const auto& face : cube_.cubeGrid)
        if (!face) return;
    BuildMaterials();

    const CubeContent content = CaptureCubeContent(cube_);
    std::array<uint8_t, 386> solutions{};
    const cube::HouseTable& houses = cube::Houses();
    // The first copy speaks for the position, since the copies of a shared cell have the same
    // solution.
    for (int p = 0; p < cube::kPositions; ++p)
        solutions[p] = uint8_t(CellOf(cube_, houses.cellsOfPosition[p].front())->solvedValue);
    std::bitset<486> flagged;
    if (cube_.highlightErrors) {
        for (int i = 0; i < cube::kCells; ++i) {
            const PuzzleElement* cell = CellOf(cube_, i);
            // Kept by cell and not by position, because each copy carries its own error flag. A
            // flag counts only while the cell is filled and wrong.
            flagged[i] = cell->FlaggedForError() && !cell->isEmpty() && !cell->IsCorrect();
        }
    }
    // Whatever the drawing depends on has to be compared here and stored below, or a change to it
    // stays unseen until something else changes. The frame size is not compared: FrameSizeChanged
    // moves the bars itself.
    if (!force && drawn_ && content == content_ && solutions == solutions_ && flagged == flagged_ &&
        cube_.selectedElement == selected_ &&
        cube_.aids == settings_ && cube_.highlightErrors == highlightErrors_ && stepMarks_ == stepMarksDrawn_ &&
        stepDigits_ == stepDigitsDrawn_ && stepStruck_ == stepStruckDrawn_ && !DigitButtonsMoved())
        return;
    // Stored before drawing because the steps below read these members. The step marks and struck
    // digits drawn last are left to DrawStepMarks and DrawStruck, which still need the old ones to
    // know what to undo.
    drawn_ = true;
    content_ = content;
    solutions_ = solutions;
    flagged_ = flagged;
    selected_ = cube_.selectedElement;
    settings_ = cube_.aids;
    highlightErrors_ = cube_.highlightErrors;

    std::array<int, 386> finals{};
    for (int p = 0; p < cube::kPositions; ++p) finals[p] = FinalDigit(content.positions[p]);

    conflict_.fill(false);
    if (settings_.conflicts) {
        for (const auto& house : houses.houses) {
            // The first pass counts and the second marks: two 5s in a house give seen[5] = 2, and
            // both positions clash. Slot 0 gathers the empty and pencilled positions and is
            // skipped. Marks add up over the houses, so a clash in one is not erased by the next.
            int seen[10] = {};
            for (int p : house) ++seen[finals[p]];
            for (int p : house)
                if (finals[p] != 0 && seen[finals[p]] > 1) conflict_[p] = true;
        }
    }

    // -1 stands for no selection and matches no position; a digit of 0 means that the selected
    // cell has no final entry.
    const int selectedPosition = selected_ != nullptr ? houses.position[IndexOf(*selected_)] : -1;
    const int selectedDigit = selectedPosition >= 0 ? finals[selectedPosition] : 0;
    DrawTiles(selectedPosition, selectedDigit, finals);
    DrawStepMarks();
    DrawGlyphs(selectedDigit, finals);
    DrawMarkers();
    DrawStruck();
    DrawDigitsLeft(finals);
}

void CubeAidsView::DrawTiles(int selectedPosition, int selectedDigit, const std::array<int, 386>& finals)
{
    if (!settings_.highlights) {
        // Already reset by an earlier call: the tiles now belong to the editing code, and
        // repainting them here would undo its work.
        if (!tintsShown_) return;
        // Turned off: every tile back to what the editing code gives it.
        tintsShown_ = false;
        for (int i = 0; i < cube::kCells; ++i) {
            const PuzzleElement* cell = CellOf(cube_, i);
            SetTile(i, cell->isHint() ? At(cube_.hintElementBackgroundMaterials, cell->side)
                                      : At(cube_.normalBackGroundMaterials, cell->side));
        }
        // The loop above also reset the selected cell, so its highlight goes back on, on all its
        // copies.
        if (selected_ != nullptr) cube_.HighlightCell(cube_.selectedElement, nullptr);
        return;
    }
    tintsShown_ = true;
    const cube::HouseTable& houses = cube::Houses();
    // Marked once from the list of peers, so that the loop over the cells needs only a lookup.
    std::array<bool, 386> inHouse{};
    if (selectedPosition >= 0)
        for (int p : houses.peers[selectedPosition]) inHouse[p] = true;
    for (int i = 0; i < cube::kCells; ++i) {
        const PuzzleElement* cell = CellOf(cube_, i);
        const int p = houses.position[i];
        const bool given = cell->isHint();
        const int s = cell->side;
        // The first match wins: the selected cell, then its digit elsewhere, then its houses. A
        // clashing equal digit in the same house therefore shows the digit's tint, not the
        // house's. Comparing positions selects the copies on other faces too.
        if (p == selectedPosition)
            SetTile(i, cube_.selectedElementBackgroundMaterial);
        else if (selectedDigit != 0 && finals[p] == selectedDigit)
            SetTile(i, At(given ? sameGiven_ : same_, s));
        else if (inHouse[p])
            SetTile(i, At(given ? houseGiven_ : house_, s));
        else
            SetTile(i, given ? At(cube_.hintElementBackgroundMaterials, s) : At(cube_.normalBackGroundMaterials, s));
    }
}

void CubeAidsView::DrawGlyphs(int selectedDigit, const std::array<int, 386>& finals)
{
    // Cells restyled last time go back to the material their own kind of entry has.
    for (int i : restyledCells_) {
        // Undoing first lets the pass below skip each cell that needs no style. The current
        // valueNodes are used, since an edit may have rebuilt the glyphs after they were styled.
        PuzzleElement* cell = CellOf(cube_, i);
        const bool pencil = (cell->flag & PuzzleGrid::FLAGS::PENCIL) > 0;
        for (const PuzzleValueWithNode& entry : cell->valueNodes)
            StyleGlyph(entry, pencil ? cube_.puzzleTextMaterial_Pencil : cube_.puzzleTextMaterial_Normal, false);
    }
    restyledCells_.clear();
    const cube::HouseTable& houses = cube::Houses();
    const bool marks = settings_.highlights && selectedDigit != 0;
    for (int i = 0; i < cube::kCells; ++i) {
        const int p = houses.position[i];
        const bool clash = conflict_[p];
        // A single pencil mark counts here as well: FinalDigit gives 0 for it, though the cell
        // holds an entry.
        const bool pencilCell = finals[p] == 0 && PackedCount(content_.positions[p]) > 0;
        // The pencil marks that make an explained step stand out in its cells.
        const uint16_t stepDigits =
            (stepMarks_[p] == kStepCell || stepMarks_[p] == kStepPivot) && pencilCell ? stepDigits_ : 0;
        PuzzleElement* cell = CellOf(cube_, i);
        const bool givenApart = settings_.givensApart && cell->isHint();
        if (!clash && !(marks && pencilCell) && stepDigits == 0 && !givenApart) continue;
        bool restyled = false;
        for (const PuzzleValueWithNode& entry : cell->valueNodes) {
            // A clash outranks a given's ink, and both restyle the whole cell. The highlight picks
            // out single marks: the selected digit's, or those of the explained step.
            if (clash) {
                StyleGlyph(entry, conflictText_, true);
                restyled = true;
            } else if (givenApart) {
                StyleGlyph(entry, givenText_, true);
                restyled = true;
            } else if ((marks && entry.value == selectedDigit) ||
                       (entry.value >= 1 && entry.value <= 9 && (stepDigits >> (entry.value - 1)) & 1u)) {
                StyleGlyph(entry, pencilHighlight_, true);
                restyled = true;
            }
        }
        // Only cells really changed are remembered, so the next call restores just these.
        if (restyled) restyledCells_.push_back(i);
    }
}

void CubeAidsView::DrawStepMarks()
{
    const cube::HouseTable& houses = cube::Houses();
    const int selectedPosition = selected_ != nullptr ? houses.position[IndexOf(*selected_)] : -1;
    for (int i = 0; i < cube::kCells; ++i) {
        const int p = houses.position[i];
        const PuzzleElement* cell = CellOf(cube_, i);
        if (stepMarks_[p] != kStepNone) {
            // Painted over whatever DrawTiles chose, even the selected cell's material; the
            // outline still shows the selection there.
            SetTile(i, StepMaterial(stepMarks_[p], cell->side, cell->isHint()));
        } else if (stepMarksDrawn_[p] != kStepNone && !tintsShown_) {
            // Without the highlights nothing else redraws the tile: it gets what the editing code gives it.
            SetTile(i, p == selectedPosition ? cube_.selectedElementBackgroundMaterial
                       : cell->isHint()      ? At(cube_.hintElementBackgroundMaterials, cell->side)
                                             : At(cube_.normalBackGroundMaterials, cell->side));
        }
    }
    // Only now, after the loop has used the old marks to find the tiles to restore. From here on
    // Refresh sees these marks as drawn.
    stepMarksDrawn_ = stepMarks_;
    stepDigitsDrawn_ = stepDigits_;
}

void CubeAidsView::DrawStruck()
{
    // The glyphs are thrown away and made again as a whole, so refreshes for other reasons leave
    // them in place.
    if (stepStruck_ == stepStruckDrawn_) return;
    stepStruckDrawn_ = stepStruck_;
    for (const host::NodeRef& glyph : struckGlyphs_)
        if (glyph) glyph->GetScene().Destroy(glyph);
    struckGlyphs_.clear();
    const host::Node* digitTemplate = cube_.templateNum1.Get();
    if (digitTemplate == nullptr) return;
    host::Node& cubeNode = cube_.GetNode();
    host::Scene& scene = cubeNode.GetScene();
    const cube::HouseTable& houses = cube::Houses();
    for (int p = 0; p < cube::kPositions; ++p) {
        if (stepStruck_[p] == 0) continue;
        // The cell holds nothing else: a lone digit is drawn large in its middle, a few share its quarters,
        // more its ninths, in the order of the digits.
        const int count = std::popcount(static_cast<unsigned>(stepStruck_[p]));
        // One digit is drawn at 0.6 of full size, three share two rows at a half, and six take
        // three rows at a third.
        const int subRows = count == 1 ? 1 : count <= 4 ? 2 : 3;
        const float scale = count == 1 ? kLoneStruckScale : 1.0f / float(subRows);
        // Each face that shows the position gets its own glyphs, turned with its tile.
        for (int i : houses.cellsOfPosition[p]) {
            const PuzzleElement* cell = CellOf(cube_, i);
            const host::Node* tile = cell->elementBackground.Get();
            if (tile == nullptr) continue;
            // The font's offset of a full-size digit, which a smaller one takes scaled.
            const host::Vec3 offset = cube_.getPuzzleElementPosition(cell->x, cell->y, cell->side, 1, 0, 1, true) -
                                      cube_.getPuzzleElementPosition(cell->x, cell->y, cell->side, 1, 0, 1, false);
            int n = 0;
            for (int d = 1; d <= 9; ++d) {
                if (((stepStruck_[p] >> (d - 1)) & 1u) == 0) continue;
                // n counts the struck digits met so far, so 2, 5 and 7 fill slots 0, 1 and 2
                // without gaps for the digits between.
                const host::Vec3 local =
                    cube_.getPuzzleElementPosition(cell->x, cell->y, cell->side, subRows, n++, count, false) + offset * scale;
                const host::NodeRef glyph =
                    scene.Instantiate(*digitTemplate, cubeNode.TransformVector(local), tile->WorldRotation(), &cubeNode);
                // Multiplied, not set, so the template's own scale is kept.
                glyph->localScale *= scale;
                if (auto* text = glyph->Get<host::TextMesh>()) text->text = std::to_string(d);
                if (auto* renderer = glyph->Get<host::MeshRenderer>()) renderer->material = struck_;
                // A bar through the digit's middle, just in front of it (the tiles' frame has -z toward the viewer).
                const host::NodeRef bar = scene.Create("Strike", glyph.Get());
                bar->localPosition = host::Vec3(0.0f, 0.0f, -0.01f);
                // In the glyph's own units, so the bar shrinks with its digit.
                bar->localScale = host::Vec3(0.62f, 0.06f, 1.0f);
                auto& renderer = bar->Add<host::MeshRenderer>();
                renderer.mesh = host::Mesh::Quad;
                renderer.material = struck_;
                struckGlyphs_.push_back(glyph);
            }
        }
    }
}

host::NodeRef CubeAidsView::MarkerSet(int cellIndex, bool outline)
{
    std::vector<host::NodeRef>& sets = outline ? outlineSets_ : cueSets_;
    // Built once and then only shown or hidden. A cell without a tile has nothing to hang the
    // marker on and gets an empty reference, which ShowMarker passes over.
    if (sets[cellIndex]) return sets[cellIndex];
    const PuzzleElement* cell = CellOf(cube_, cellIndex);
    host::Node* tile = cell->elementBackground.Get();
    if (tile == nullptr) return {};
    host::Scene& scene = tile->GetScene();
    const host::NodeRef set = scene.Create(outline ? "SelectionOutline" : "ConflictCue", tile);
    set->localPosition = host::Vec3(0.0f, 0.0f, kMarkerLift);
    struct Bar {
        float x, y, w, h;
    };
    // The outline is a frame just inside the cell (its bars placed by PlaceFrameBars); the cue is a square in
    // each corner, a pattern that tells a clash apart without its colour.
    static const Bar corners[] = {{0.34f, 0.34f, 0.18f, 0.18f}, {-0.34f, 0.34f, 0.18f, 0.18f},
                                  {0.34f, -0.34f, 0.18f, 0.18f}, {-0.34f, -0.34f, 0.18f, 0.18f}};
    // Each square spans 0.34 - 0.09 = 0.25 to 0.43 from the centre, inside the cell's half width
    // of 0.5. The outline starts from the same four bars and has them moved below.
    for (const Bar& b : corners) {
        const host::NodeRef bar = scene.Create("Bar", set.Get());
        bar->localPosition = host::Vec3(b.x, b.y, 0.0f);
        bar->localScale = host::Vec3(b.w, b.h, 1.0f);
        auto& renderer = bar->Add<host::MeshRenderer>();
        renderer.mesh = host::Mesh::Quad;
        // The material is shared by all markers of the kind, so Remix recolours them together.
        renderer.material = outline ? outline_ : cue_;
    }
    if (outline) PlaceFrameBars(*set, cube_.closeUpMarks);
    sets[cellIndex] = set;
    return set;
}

void CubeAidsView::PlaceFrameBars(host::Node& set, bool closeUp)
{
    const cell_frame::Geometry& g = cell_frame::For(closeUp);
    // Bars are placed by their centres. Far away that is 0.48 - 0.04 = 0.44, covering 0.40 to 0.48
    // with a length of 0.96; close up it is 0.4775, covering 0.46 to 0.495. Each bar runs the full
    // outer width, so they meet at the corners.
    const float along = g.outer - g.width * 0.5f, span = 2.0f * g.outer;
    const host::Vec3 places[] = {{0, along, 0}, {0, -along, 0}, {along, 0, 0}, {-along, 0, 0}};
    const host::Vec3 sizes[] = {{span, g.width, 1}, {span, g.width, 1}, {g.width, span, 1}, {g.width, span, 1}};
    int k = 0;
    for (const auto& bar : set.Children()) {
        if (k == 4) break;
        bar->localPosition = places[k];
        bar->localScale = sizes[k++];
    }
}

void CubeAidsView::FrameSizeChanged()
{
    // Outlines not made yet need nothing, as MarkerSet reads closeUpMarks when it builds one. Call
    // this after closeUpMarks changes.
    for (const host::NodeRef& set : outlineSets_)
        if (set) PlaceFrameBars(*set, cube_.closeUpMarks);
}

void CubeAidsView::ShowMarker(std::vector<host::NodeRef>& sets, int cellIndex, bool outline, bool shown)
{
    // Hiding a marker that was not made yet must not build it.
    if (!shown && !sets[cellIndex]) return;
    const host::NodeRef set = shown ? MarkerSet(cellIndex, outline) : sets[cellIndex];
    if (set) set->SetActive(shown);
}

void CubeAidsView::DrawMarkers()
{
    const cube::HouseTable& houses = cube::Houses();
    const int selectedPosition = selected_ != nullptr ? houses.position[IndexOf(*selected_)] : -1;
    for (int i = 0; i < cube::kCells; ++i) {
        const int p = houses.position[i];
        const bool outline = p == selectedPosition;
        // A clash belongs to the position and shows on all copies, while a flagged error shows on
        // the copy that carries it.
        const bool cue = conflict_[p] || flagged_[i];
        // Only a change touches the scene; the stored states tell the next call what is showing.
        if (outline != outline_shown_[i]) ShowMarker(outlineSets_, i, true, outline);
        if (cue != cue_shown_[i]) ShowMarker(cueSets_, i, false, cue);
        outline_shown_[i] = outline;
        cue_shown_[i] = cue;
    }
}

bool CubeAidsView::DigitButtonsMoved() const
{
    const PuzzleCanvasController* canvas = cube_.CanvasController();
    if (canvas == nullptr) return false;
    const size_t buttons = std::min<size_t>(9, canvas->NumberButtons.size());
    // A changed number of buttons counts as moved, and the test also keeps the loop below inside
    // buttonTexts_.
    if (buttonTexts_.size() != buttons) return true;
    for (size_t i = 0; i < buttons; ++i)
        if (!(buttonTexts_[i].button == canvas->NumberButtons[i])) return true;
    return false;
}

void CubeAidsView::DrawDigitsLeft(const std::array<int, 386>& finals)
{
    std::array<int, 10> total{}, placed{};
    const cube::HouseTable& houses = cube::Houses();
    for (int p = 0; p < cube::kPositions; ++p) {
        const PuzzleElement* cell = CellOf(cube_, houses.cellsOfPosition[p].front());
        if (cell->solvedValue >= 1 && cell->solvedValue <= 9) ++total[cell->solvedValue];
        // Right and wrong entries count alike. Slot 0 takes the empty and pencilled positions and
        // is not read.
        ++placed[finals[p]];
    }
    // Wrong entries can place a digit more often than the solution has it: 44 placed of 43 gives
    // 0, not -1. Done before the canvas check, so the counts are kept even without buttons.
    for (int d = 1; d <= 9; ++d) digitsLeft_[d] = std::max(0, total[d] - placed[d]);

    PuzzleCanvasController* canvas = cube_.CanvasController();
    if (canvas == nullptr) return;
    const size_t buttons = std::min<size_t>(9, canvas->NumberButtons.size());
    if (DigitButtonsMoved()) {
        // The game points the canvas at the landscape buttons after start-up; the texts follow.
        buttonTexts_.assign(buttons, {});
        for (size_t i = 0; i < buttons; ++i) {
            ButtonTexts& b = buttonTexts_[i];
            b.button = canvas->NumberButtons[i];
            host::Node* node = b.button.Get();
            host::Node* digit = node != nullptr ? node->Find("Digit") : nullptr;
            host::Node* left = node != nullptr ? node->Find("DigitsLeftText") : nullptr;
            // Looked up once and kept as plain pointers until the buttons change; a button without
            // such a child keeps null and is passed over when drawing.
            b.digit = digit != nullptr ? digit->Get<host::UIText>() : nullptr;
            b.left = left != nullptr ? left->Get<host::UIText>() : nullptr;
        }
    }
    for (size_t i = 0; i < buttons; ++i) {
        const int d = int(i) + 1;
        const ButtonTexts& b = buttonTexts_[i];
        // The text pointers are used only while their button still exists.
        if (!b.button) continue;
        // A digit that the solution does not contain shows no count and is not dimmed as finished,
        // though its number left is 0.
        const bool shown = settings_.digitsLeft && total[d] > 0;
        const bool done = shown && digitsLeft_[d] == 0;
        host::Color ink = colours_.digitInk;
        if (done) ink.a = colours_.dimAlpha;
        if (b.digit != nullptr) b.digit->color = ink;
        if (b.left != nullptr) {
            b.left->text = shown ? std::to_string(digitsLeft_[d]) : std::string();
            b.left->color = ink;
        }
    }
}

void PuzzleCubeController::RemovePencilMarksAround(PuzzleElement* pEl, int num)
{
    if (pEl == nullptr || num < 1 || num > 9) return;
    const cube::HouseTable& houses = cube::Houses();
    // Only the first copy is visited here, because the toggle carries the change to the others;
    // toggling each copy would put the mark back.
    for (int p : houses.peers[houses.position[IndexOf(*pEl)]]) {
        PuzzleElement* cell = CellOf(*this, houses.cellsOfPosition[p].front());
        // Givens and final digits stay, even one equal to num; only pencilled cells lose a mark.
        if (cell == nullptr || cell->isHint() || (cell->flag & PuzzleGrid::FLAGS::PENCIL) == 0) continue;
        // Since the digit is held, the toggle can only remove it. The buttons are skipped, as they
        // show the selected cell and not this one.
        if (cell->ContainsValue(num)) ToggleNumberForPuzzleElement(cell, num, true, true, nullptr);
    }
}

CubeAidsView& PuzzleCubeController::AidsView()
{
    // Made on first use and kept by the controller, to which the view refers back.
    if (!aidsView) aidsView = std::make_shared<CubeAidsView>(*this);
    return *aidsView;
}

void PuzzleCubeController::RefreshAids() { AidsView().Refresh(); }
