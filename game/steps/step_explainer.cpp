// step_explainer.cpp: reading the cube by position, marking a step's stages and entering its result.
#include "game/steps/step_explainer.h"

#include <algorithm>

#include "cube_view/cube_aids_view.h"
#include "cube_view/puzzle_cube_controller.h"
#include "host/node.h"
#include "model/cube_houses.h"
#include "solver/house_names.h"

namespace {

PuzzleElement* CellAt(const PuzzleCubeController& cube, int index)
{
    const cube::CellCoord c = cube::DecodeCell(index);
    const auto& face = cube.cubeGrid[c.face];
    return face ? face->grid[c.x][c.y] : nullptr;
}

PuzzleElement* CellOfPosition(const PuzzleCubeController& cube, int position)
{
    return CellAt(cube, cube::Houses().cellsOfPosition[position].front());
}

bool IsPencilCell(const PuzzleElement& cell) { return (cell.flag & PuzzleGrid::FLAGS::PENCIL) != 0; }

}  // namespace

CubeReading ReadCubeForSteps(const PuzzleCubeController& cube, const RuledOut* ruledOut)
{
    CubeReading r;
    bool allPlaced = true;
    for (int p = 0; p < cube::kPositions; ++p) {
        const PuzzleElement* cell = CellOfPosition(cube, p);
        if (cell == nullptr) continue;
        if (cell->isHint()) {
            r.board.value[p] = static_cast<uint8_t>(cell->solvedValue);
            continue;
        }
        if (cell->isEmpty()) {
            allPlaced = false;
            continue;
        }
        if (IsPencilCell(*cell)) {
            allPlaced = false;
            uint16_t notes = 0;
            for (const PuzzleValueWithNode& v : cell->valueNodes)
                if (v.value >= 1 && v.value <= 9) notes |= puzzle::DigitBit(v.value);
            if (cell->solvedValue >= 1 && cell->solvedValue <= 9 && (notes & puzzle::DigitBit(cell->solvedValue)))
                r.board.notes[p] = notes;
            else if (notes != 0)
                r.incompleteNotes.push_back(p);
            continue;
        }
        const int digit = cell->valueNodes.front().value;
        if (digit != cell->solvedValue) {
            r.state = CubeReading::State::WrongDigit;
            return r;
        }
        r.board.value[p] = static_cast<uint8_t>(digit);
    }
    if (allPlaced) r.state = CubeReading::State::Complete;
    if (ruledOut == nullptr) return r;
    // What earlier steps ruled out in cells without marks (or with marks not to be trusted) limits them as
    // notes would; never so far that the cell's own digit goes.
    const auto candidates = puzzle::Candidates(puzzle::CubeTable(), r.board);
    for (int p = 0; p < cube::kPositions; ++p) {
        if (r.board.value[p] != 0 || r.board.notes[p] != 0 || (*ruledOut)[p] == 0) continue;
        const PuzzleElement* cell = CellOfPosition(cube, p);
        const uint16_t left = static_cast<uint16_t>(candidates[p] & ~(*ruledOut)[p]);
        if (cell != nullptr && cell->solvedValue >= 1 && cell->solvedValue <= 9 && (left & puzzle::DigitBit(cell->solvedValue)))
            r.board.notes[p] = left;
    }
    return r;
}

namespace {

bool ReadFromCells(puzzle::Technique t)
{
    return t == puzzle::Technique::NakedSingle || t == puzzle::Technique::XYWing || t == puzzle::Technique::XYZWing;
}

bool IsWing(puzzle::Technique t) { return t == puzzle::Technique::XYWing || t == puzzle::Technique::XYZWing; }

}  // namespace

std::array<uint8_t, 386> StepMarksFor(const puzzle::Step& step, StepStage stage)
{
    std::array<uint8_t, 386> marks{};
    const puzzle::HouseTable& table = puzzle::CubeTable();
    for (int h : step.houses)
        if (h >= 0)
            for (int p : table.houses[h].cells) marks[p] = CubeAidsView::kStepHouse;
    // From the second stage the digits that rule the other cells out stand out in a colour of their own.
    if (stage != StepStage::Look)
        for (int p : step.reasons) marks[p] = CubeAidsView::kStepReason;
    // A naked single and the wings are read from their cells, so those show from the start; a wing's pivot
    // is marked apart from its pincers.
    if (stage != StepStage::Look || ReadFromCells(step.technique))
        for (std::size_t i = 0; i < step.cells.size(); ++i)
            marks[step.cells[i]] = i == 0 && IsWing(step.technique) ? CubeAidsView::kStepPivot : CubeAidsView::kStepCell;
    if (stage == StepStage::Result) {
        if (step.Places()) marks[step.placeCell] = CubeAidsView::kStepResult;
        for (const puzzle::Elimination& e : step.eliminations) marks[e.cell] = CubeAidsView::kStepResult;
    }
    return marks;
}

std::vector<int> StepMarkedPositions(const puzzle::Step& step, StepStage stage)
{
    std::vector<int> out;
    if (stage != StepStage::Look || ReadFromCells(step.technique)) out = step.cells;
    if (stage != StepStage::Look) out.insert(out.end(), step.reasons.begin(), step.reasons.end());
    if (stage == StepStage::Result) {
        if (step.Places()) out.push_back(step.placeCell);
        for (const puzzle::Elimination& e : step.eliminations) out.push_back(e.cell);
    }
    return out;
}

FacesInView ViewOfFaces(const PuzzleCubeController& cube, const host::Node& cubeNode, const host::Node& camera)
{
    FacesInView view;
    const host::Vec3 toCamera = glm::normalize(camera.WorldPosition() - cubeNode.WorldPosition());
    const host::Vec3 right = glm::normalize(camera.TransformVector(host::Vec3(1, 0, 0)));
    const host::Vec3 up = glm::normalize(camera.TransformVector(host::Vec3(0, 1, 0)));
    const host::Vec3 directions[6] = {toCamera, right, -toCamera, -right, up, -up};
    static const char* const names[6] = {"the face in front", "the face on the right", "the face at the back",
                                         "the face on the left", "the face on top", "the face underneath"};
    std::array<host::Vec3, 6> normals{};
    for (int f = 0; f < 6; ++f) {
        const PuzzleElement* centre = CellAt(cube, cube::CellIndex(f, 4, 4));
        if (centre == nullptr) return view;  // no cube built: the home names stay
        normals[f] = glm::normalize(cubeNode.TransformVector(centre->GetNormal()));
        // Beyond about 75 degrees from the camera a face's digits can no longer be read.
        view.inSight[f] = glm::dot(normals[f], toCamera) > 0.25f;
    }
    // Each face takes the name of the direction it points nearest, best matches first, each name once.
    std::array<bool, 6> faceNamed{}, nameUsed{};
    for (int round = 0; round < 6; ++round) {
        int bestFace = -1, bestName = -1;
        float best = -2.0f;
        for (int f = 0; f < 6; ++f)
            for (int n = 0; n < 6; ++n)
                if (!faceNamed[f] && !nameUsed[n] && glm::dot(normals[f], directions[n]) > best) {
                    best = glm::dot(normals[f], directions[n]);
                    bestFace = f;
                    bestName = n;
                }
        faceNamed[bestFace] = nameUsed[bestName] = true;
        view.words[bestFace] = names[bestName];
    }
    return view;
}

std::string OutOfSightText(const puzzle::Step& step, StepStage stage, const FacesInView& view)
{
    std::vector<int> hiddenFaces;
    std::size_t hiddenCells = 0;
    for (int p : StepMarkedPositions(step, stage)) {
        bool seen = false;
        for (int cell : cube::Houses().cellsOfPosition[p]) seen = seen || view.inSight[cube::DecodeCell(cell).face];
        if (seen) continue;
        ++hiddenCells;
        const int face = cube::DecodeCell(cube::Houses().cellsOfPosition[p].front()).face;
        if (std::find(hiddenFaces.begin(), hiddenFaces.end(), face) == hiddenFaces.end()) hiddenFaces.push_back(face);
    }
    if (hiddenFaces.empty()) return {};
    std::vector<std::string> where;
    for (int f : hiddenFaces) where.push_back(view.words[f]);
    return (hiddenCells == 1 ? "Out of sight: a mark on " : "Out of sight: marks on ") + puzzle::JoinWords(where) + ".";
}

std::string IncompleteNotesText(const puzzle::Step& step, const CubeReading& reading)
{
    if (reading.incompleteNotes.empty()) return {};
    // Every cell the step reads: its houses', its own, and those it changes.
    std::vector<int> read = step.cells;
    for (int h : step.houses)
        if (h >= 0)
            for (int p : puzzle::CubeTable().houses[h].cells) read.push_back(p);
    if (step.Places()) read.push_back(step.placeCell);
    for (const puzzle::Elimination& e : step.eliminations) read.push_back(e.cell);
    std::size_t count = 0;
    for (int p : reading.incompleteNotes)
        if (std::find(read.begin(), read.end(), p) != read.end()) ++count;
    if (count == 0) return {};
    if (count == 1) return "Your notes for one of these cells are not complete.";
    return "Your notes for " + std::to_string(count) + " of these cells are not complete.";
}

PuzzleElement* StepTurnCell(const PuzzleCubeController& cube, const puzzle::Step& step)
{
    const bool keyCell = ReadFromCells(step.technique);
    if ((keyCell || step.houses.empty() || step.houses.front() < 0) && !step.cells.empty())
        return CellOfPosition(cube, step.cells.front());
    if (step.houses.empty()) return nullptr;
    return CellAt(cube, puzzle::HouseCentreCell(step.houses.front()));
}

PuzzleElement* EnterStepResult(PuzzleCubeController& cube, const puzzle::Step& step, RuledOut& ruledOut)
{
    if (step.Places()) {
        PuzzleElement* cell = CellOfPosition(cube, step.placeCell);
        if (cell == nullptr || cell->isHint()) return cell;
        // A pencil mark of the digit would be toggled off by the entry; it goes first, as a player would.
        if (IsPencilCell(*cell) && cell->ContainsValue(step.placeDigit))
            cube.ToggleNumberForPuzzleElement(cell, step.placeDigit, true, true);
        cube.ToggleNumberForPuzzleElement(cell, step.placeDigit, false, false);
        if (cube.aids.autoRemovePencilMarks) cube.RemovePencilMarksAround(cell, step.placeDigit);
        return cell;
    }
    PuzzleElement* first = nullptr;
    for (const puzzle::Elimination& e : step.eliminations) {
        PuzzleElement* cell = CellOfPosition(cube, e.cell);
        if (cell == nullptr || cell->isHint()) continue;
        if (first == nullptr) first = cell;
        // Remembered for the next steps, which read a cell without marks (or with marks that leave out its
        // digit) from its houses; a cell without marks gets none written.
        ruledOut[e.cell] = static_cast<uint16_t>(ruledOut[e.cell] | e.digits);
        if (!IsPencilCell(*cell) || cell->valueNodes.empty()) continue;
        // The player's marks lose only the digits the step names; the rest stay as they were.
        for (int d = 1; d <= 9; ++d)
            if ((e.digits & puzzle::DigitBit(d)) && cell->ContainsValue(d)) cube.ToggleNumberForPuzzleElement(cell, d, true, true);
    }
    return first;
}

RuledOut StruckWithoutMarks(const PuzzleCubeController& cube, const puzzle::Step& step)
{
    RuledOut struck{};
    for (const puzzle::Elimination& e : step.eliminations) {
        const PuzzleElement* cell = CellOfPosition(cube, e.cell);
        if (cell != nullptr && !cell->isHint() && cell->isEmpty()) struck[e.cell] = e.digits;
    }
    return struck;
}

std::string StruckText(const RuledOut& struck)
{
    for (uint16_t digits : struck)
        if (digits != 0) return "In the cells without notes the digits that go are struck through.";
    return {};
}
