// play_session.h: the real game scene on the headless host, played through its buttons and cube taps.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cube_view/puzzle_cube_controller.h"
#include "game/aids/play_settings.h"
#include "game/aids/undo_feature.h"
#include "game/player_controller.h"
#include "game/sources/puzzle_sources.h"
#include "game/stats/play_statistics.h"
#include "game/steps/explained_steps.h"
#include "game/view/view_layout.h"
#include "game/user_game_data.h"
#include "host/loop/headless.h"
#include "panel_ui/qv_panel_manager.h"
#include "tests/support/temp_folder.h"

namespace play_test {

// A resource folder with the real scene data and a small library cut from the shipped one, and an
// empty data folder; both become the host's folders for as long as this object lives.
class GameFolders {
public:
    explicit GameFolders(int libraryPuzzles = 3);
    ~GameFolders();
    GameFolders(const GameFolders&) = delete;
    GameFolders& operator=(const GameFolders&) = delete;

    const std::string& DataPath() const { return data_.Path(); }
    std::string SaveFile() const { return data_.File("puzzledata.json"); }
    // The library's puzzle strings (layout characters dropped), in document order.
    const std::vector<std::string>& Puzzles() const { return puzzles_; }
    // Solution digit of every cell, in puzzle-string order (face, y, x), of library puzzle `n`.
    std::vector<int> Solution(int n) const;
    void RemoveLibrary() const;
    void WriteRecord(const SerializablePuzzleGameData& record) const;
    void WriteRaw(const std::string& name, const std::string& bytes) const;
    std::string ReadRaw(const std::string& name) const;
    // Every file of the data folder with its bytes, sorted by name.
    std::vector<std::pair<std::string, std::string>> DataFiles() const;

private:
    testing_support::TempFolder resources_;
    testing_support::TempFolder data_;
    std::vector<std::string> puzzles_;
    std::string previousResources_;
    std::string previousData_;
};

// The player's larger-text setting, in the settings file the game reads at start.
inline void UseLargerText(const GameFolders& folders) { folders.WriteRaw("settings.json", "{\"largerText\":true}"); }

// A library puzzle written as a saved game: every open cell entered with its solution except the cells
// listed in `leaveOpen` (cell indices in string order); `wrong` enters a wrong digit in those instead.
std::string SavedStringFromLibrary(const std::string& libraryString, const std::vector<int>& leaveOpen);

// Library puzzle 0 saved with every cell that is not a given left open, so that shared cells are open on
// all of their faces.
SerializablePuzzleGameData AllOpenRecord(const GameFolders& folders);

class PlaySession {
public:
    // `beforeStart` may set up the device (safe area, cut-outs, input kind) before the first frame runs.
    explicit PlaySession(int width = 1080, int height = 1920,
                         const std::function<void(host::HeadlessHost&)>& beforeStart = nullptr);

    host::HeadlessHost& App() { return *app; }
    host::Scene& Scene() { return app->GetScene(); }
    void Step(int frames = 1);

    // Names of the menu panels on screen, in drawing order.
    std::vector<std::string> ShownPanels() const;
    bool Shown(const std::string& panel) const;
    host::Node* Node(const std::string& path) const;
    std::string Text(const std::string& path) const;
    std::string Title() const;
    bool Active(const std::string& path) const;

    // Presses the button through the hit test: by node name, or by the click string it sends.
    bool Press(const std::string& buttonName);
    bool PressClick(const std::string& clickString);

    PuzzleElement* Cell(int face, int x, int y) const { return cube->cubeGrid[face]->grid[x][y]; }
    PuzzleElement* CellAt(int index) const;
    host::Vec2 ScreenPointOf(const PuzzleElement* cell) const;
    // True when a tap at the cell's centre reaches its own tile.
    bool Visible(const PuzzleElement* cell) const;
    // A single tap, far enough from the previous one not to pair with it.
    void TapCell(const PuzzleElement* cell);
    void DoubleTapCell(const PuzzleElement* cell);
    // Turns the cube until the face looks at the camera: drags until a cell of it shows, then a double tap.
    void BringFaceToFront(int face);
    void Drag(host::Vec2 from, host::Vec2 by, int steps = 8);
    // Steps fixed frames until the automatic turn ends; the number of frames it took.
    int SettleRotation(int maxFrames = 600);
    // Selects the cell by a tap and presses the digit's button (0: the clear button).
    void Enter(const PuzzleElement* cell, int digit);

    // Direction of a face's outward normal in the world, and how upright its x axis is.
    host::Vec3 WorldNormal(int face) const;

    // One of the game's features (game/game_features.cpp lists them).
    template <class F>
    F& Find() const
    {
        F* feature = game->Feature<F>();
        if (feature == nullptr) ADD_FAILURE() << "the game has no such feature";
        return *feature;
    }

    std::unique_ptr<host::HeadlessHost> app;
    PlayerController* game = nullptr;
    PuzzleCubeController* cube = nullptr;
    Quorvane::UI::QVPanelManager* panels = nullptr;
};

}  // namespace play_test
