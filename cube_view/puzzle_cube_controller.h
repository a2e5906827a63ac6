// puzzle_cube_controller.h: the cube component: the puzzle model of the six faces and its picture.
// Its operations are split by concern over the cube_view/*.cpp files named beside each group.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/component.h"
#include "host/math.h"
#include "host/node.h"
#include "host/render_components.h"
#include "cube_view/play_aids.h"
#include "cube_view/puzzle_grid.h"

class CubeAidsView;
class PuzzleCanvasController;

class PuzzleCubeController : public host::Unique<PuzzleCubeController> {
public:
    // Difficulty levels and the filled-cell bounds per face of their extra hints.
    class DIFFICULTY {
    public:
        DIFFICULTY() = delete;
        static constexpr int FASTPLAY = 0;
        static constexpr int EASY = 1;
        static constexpr int MEDIUM = 2;
        static constexpr int HARD = 3;
        static const int MINEXTRAHINTSPERSIDE[4];
        static const int MAXEXTRAHINTSPERSIDE[4];
        static const int PERCENTHINTINCREASE[4];
    };

    PuzzleCubeController();

    // Scene settings.
    host::NodeRef templateElementSide0;
    host::NodeRef templateElementSide1;
    host::NodeRef templateElementSide2;
    host::NodeRef templateElementSide3;
    host::NodeRef templateElementSide4;
    host::NodeRef templateElementSide5;
    std::vector<host::MaterialRef> normalBackGroundMaterials;
    host::MaterialRef selectedElementBackgroundMaterial;
    std::vector<host::MaterialRef> hintElementBackgroundMaterials;
    std::vector<host::MaterialRef> errorBackgroundMaterials;  // per-face copies, built at start
    host::MaterialRef puzzleTextMaterial_Normal;
    host::MaterialRef puzzleTextMaterial_Pencil;
    host::NodeRef puzzleCanvas;
    host::NodeRef templateNum1;

    static constexpr int SIDES = 6;
    static constexpr int TOTAL_ELEMENTS = SIDES * PuzzleGrid::GRIDSIZE * PuzzleGrid::GRIDSIZE;

    std::array<std::unique_ptr<PuzzleGrid>, SIDES> cubeGrid;
    PuzzleElement* selectedElement = nullptr;
    bool highlightErrors = false;

    // Lifecycle (cube_construction.cpp, error_flashing.cpp).
    void OnStart() override;
    void OnFrame() override;

    // Topology (cube_mapping.cpp).
    PuzzleElement* Get000Element() const;

    // Construction and layout (cube_construction.cpp).
    void BuildInitialPuzzleCube();
    host::Vec3 getPuzzleElementPosition(int row, int col, int side, int subRows, int elementNum, int elementCount,
                                        bool applyFontOffset) const;
    host::Vec3 getPuzzleElementPosition(int row, int col, int side) const;
    host::NodeRef GetSideTemplate(int side) const;
    PuzzleElement* GetElementForNode(const host::Node* node) const;

    // Glyphs (number_glyphs.cpp).
    void CreateNodesForNumberValues(PuzzleElement* pEl);
    host::NodeRef GetNumberTemplate(int num);
    void CreateAllNumberNodeInstances();

    // Selection and editing (cell_editing.cpp).
    void selectElement(PuzzleElement* element);
    void selectElement(int x, int y, int side);
    void unselectCurrentSelectedElement();
    void HighlightCell(PuzzleElement* pEl, PuzzleElement* originalEl);
    void UnHighlightCell(PuzzleElement* pEl, PuzzleElement* originalEl);
    void ResetButtons();
    void HighlightSelectedButtons();
    void ToggleNumberForPuzzleElement(PuzzleElement* pEl, int num, bool isPencilMode, bool skipNumberButtonReset,
                                      PuzzleElement* originalEl);
    void ToggleNumberForPuzzleElement(PuzzleElement* pEl, int num, bool isPencilMode, bool skipNumberButtonReset);
    void ToggleNumberForPuzzleElement(int num, bool isPencilMode, bool skipNumberButtonReset);
    void RemoveAllNumbersFromSelectedElement(bool isPencilMode);
    void TogglePencilMode(bool isPencilMode);
    void TogglePencilFlagForPuzzleElement(bool isPencilMode, PuzzleElement* pEl, PuzzleElement* originalEl);

    // Rules (puzzle_rules.cpp).
    int GetEmptySpaces() const;
    int GetErrorCount() const;
    bool IsPuzzleComplete() const;
    void ToggleErrorCellsForHighlighting();
    PuzzleElement* GetFirstToggledErrorCellForHighlighting() const;
    PuzzleElement* GetRandomUserHint();
    PuzzleElement* ResetPuzzle();
    void ClearPuzzleGrid();

    // Puzzle strings (puzzle_strings.cpp).
    // With a hint seed the extra hints are drawn from a stream of that seed, so that every player who opens
    // the same puzzle gets the same cube; without one, from the host's random source.
    bool CreatePuzzleFromString(const std::string& puzzleStr, int difficulty,
                                std::optional<std::uint64_t> hintSeed = std::nullopt);
    std::string CreatePuzzleSaveGameString() const;

    // Play aids (cube_aids_view.cpp): which are on, and the view that draws them, refreshed every frame.
    PlayAidSettings aids;
    // Close up (the face view) cells are large on the screen: pencil marks are drawn larger,
    // inside a thinner selection frame (number_glyphs.cpp). Setting it redraws the marks and frames.
    bool closeUpMarks = false;
    void SetCloseUpMarks(bool closeUp);
    // Larger text: digits and pencil marks drawn larger where their cell leaves room (number_glyphs.cpp).
    // Setting it redraws every cell's digits.
    bool largerDigits = false;
    void SetLargerDigits(bool larger);
    CubeAidsView& AidsView();
    void RefreshAids();
    // Takes pencil mark `num` out of every cell that shares a house with pEl, on every face.
    void RemovePencilMarksAround(PuzzleElement* pEl, int num);
    // The digit buttons' colours for the selected cell's digits and for the others (the theme's).
    void SetButtonColours(host::Color selected, host::Color unselected)
    {
        selectedButtonColor = selected;
        unselectedButtonColor = unselected;
    }

    // The digit picked in digit-first mode (0: none); its button keeps a colour of its own.
    void SetPickedDigit(int digit)
    {
        pickedDigit = digit;
        ResetButtons();
        HighlightSelectedButtons();
    }
    int PickedDigit() const { return pickedDigit; }
    host::Color PickedButtonColour() const { return pickedButtonColor; }

    // Read access for tests and the game controller.
    PuzzleCanvasController* CanvasController() const { return puzzleCanvasController; }
    bool IsPencilMode() const { return isPencilMode; }
    PuzzleElement* MappedElement(const PuzzleElement* pEl) const { return GetMappedPuzzleElement(pEl); }
    int Successor(int index) const { return commonElementMapping[index]; }

private:
    void SetPuzzleElementMapping();
    void mapPointToPoint(int x1, int y1, int s1, int x2, int y2, int s2);
    PuzzleElement* GetMappedPuzzleElement(const PuzzleElement* pEl) const;
    void ClearPuzzleElement(PuzzleElement* pEl);
    void addExtraHintsForDifficultyLevel(int difficultyLevel, const std::function<float()>& random);
    static void SetTileMaterial(const PuzzleElement* pEl, const host::MaterialRef& material);

    PuzzleCanvasController* puzzleCanvasController = nullptr;
    std::shared_ptr<CubeAidsView> aidsView;
    host::Color selectedButtonColor{1.0f, 0.769f, 0.272f, 1.0f};
    host::Color unselectedButtonColor{1.0f, 1.0f, 1.0f, 1.0f};
    host::Color pickedButtonColor{0.38f, 0.72f, 1.0f, 1.0f};
    int pickedDigit = 0;
    static constexpr int MAX = PuzzleGrid::GRIDSIZE - 1;
    static constexpr int GRIDSIZE = PuzzleGrid::GRIDSIZE;
    std::array<int, TOTAL_ELEMENTS> commonElementMapping{};
    bool isPencilMode = false;
    float errorHighlightFlashRate = 1.0f;
    float sideRowCol[SIDES][3][3];
    float sideRowColNumbers[SIDES][3][3];
    float fontOffsets[SIDES][3];
};
