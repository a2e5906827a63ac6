// game_feature.h: how a feature plugs into the game: the events the controller raises, the read-only view
// of the game it offers and the few things a feature may ask of it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/user_game_data.h"
#include "host/math.h"
#include "panel_ui/qv_panel.h"

class PuzzleCubeController;
class PuzzleElement;
struct GameSettings;
namespace host {
class Node;
class Scene;
}  // namespace host

// The puzzle on the cube: a library puzzle (`number` >= 0, no link) or one a feature brought (number -1 and
// its link text, which the game record keeps as the puzzle's origin).
struct PuzzleStart {
    int number = -1;
    int level = 0;      // the hint level: the extra hints it was read with
    std::string link;   // empty for a library puzzle
    bool continued = false;
    int grade = -1;     // the puzzle's grade (origin::GradeName); -1 when the library gives it none
    // The seed the extra hints are drawn from, so that a linked puzzle is the same cube for everyone;
    // none: drawn at random.
    std::optional<std::uint64_t> hintSeed;
};

// A save, for the files the features keep beside the saved record. They are written first, each tagged
// with the fingerprint of the record about to be written, and then the record: after a crash at any
// moment the record on disk has its own files beside it (or their backups, written for the record before).
struct GameSave {
    const SerializablePuzzleGameData& record;
    int libraryNumber;  // the saved puzzle's library number; -1 for a puzzle a feature brought
    // Set once a failure was told in the message box, so that later failures stay quiet and the box stays.
    bool& failureShown;
    std::string fingerprint;        // SaveFingerprint of the record being saved
    std::string onDiskFingerprint;  // that of the saved record on disk before this save; empty for none
    // Set by a feature whose file the record would depend on but could not be written: the record is then
    // not written either, so that it never names what is not on disk.
    bool keepRecordOnDisk = false;
};

// The main menu as its state handler lays it out, for the buttons that features add to it.
struct MainMenuLayout {
    host::Node* panel;      // the variant in use
    host::Vec3 quit;        // the quit button's place as the scene gives it
    float step;             // the distance between two rows
    bool continueShown;
    bool measured;          // false during registration, before the menu was measured
    bool landscape;
};

// The help the player took from the game.
enum class HelpTaken { Hint, MistakesShown };

// The game's state, read only.
class GameView {
public:
    virtual bool PuzzleOnCube() const = 0;
    // The number chosen in the selection panel (0-based) and the difficulty chosen there.
    virtual int PuzzleNumber() const = 0;
    virtual int Difficulty() const = 0;
    virtual int PuzzleCount() const = 0;
    virtual bool Paused() const = 0;
    virtual const PuzzleCubeController& Cube() const = 0;
    // The saved record in memory; null before start-up loaded it.
    virtual const SerializablePuzzleGameData* SavedRecord() const = 0;
    // SaveFingerprint of the saved record on disk, as loaded or last written; empty when there is none.
    // The files beside it are believed only when they carry it.
    virtual const std::string& SavedFingerprint() const = 0;
    virtual const Quorvane::UI::QVPanel* ModalPanel() const = 0;
    // The panel manager holds the pointer for a modal panel (until the frame after it closed).
    virtual bool PanelModal() const = 0;
    virtual bool AnyPanelShown() const = 0;
    // The cube is turning a cell's face toward the player by itself.
    virtual bool AutoTurning() const = 0;
    // The cube's own turns (and any animated view change) end in one step: the setting or the system's wish.
    virtual bool ReduceMotion() const = 0;

    // Scene references, as the scene data gives them.
    virtual host::Node* Camera() const = 0;
    virtual host::Node* CubeNode() const = 0;
    virtual host::Node* PuzzleCanvas() const = 0;
    virtual float TargetHorizontalFov() const = 0;
    // A panel of the panel table by its name: the variant in use, and both variants.
    virtual host::Node* PanelNode(const std::string& panel) const = 0;
    virtual host::Node* PanelVariant(const std::string& panel, bool landscape) const = 0;
    // The nodes of the shown panels whose box the screen fit keeps clear of the canvas.
    virtual std::vector<host::Node*> ShownMenuBoxPanels() const = 0;
    // The least vertical field of view that any feature needs; 0 for none.
    virtual float FeaturesLeastFieldOfView() const = 0;

protected:
    ~GameView() = default;
};

// A panel's command words. A click tries the handlers of its first word in order, then those with an empty
// word (any word, or none), until one takes it.
using ClickHandler = std::function<bool(const Quorvane::UI::QVButtonSelectEventArgs&)>;
struct PanelCommand {
    std::string word;
    ClickHandler handler;  // false: not taken, the next handler is tried
};

// What a feature may ask of the game.
class GameActions {
public:
    virtual void RequestFrames(float seconds) = 0;
    virtual host::Scene& Scene() = 0;
    virtual PuzzleCubeController& CubeForEdit() = 0;

    // Panels by their names in the panel table (the variant in use).
    virtual void ShowPanel(const std::string& panel) = 0;
    virtual void ShowPanelAsking(const std::string& panel, const std::string& question) = 0;
    virtual void HidePanel(const std::string& panel) = 0;
    virtual Quorvane::UI::QVPanel* FindPanel(const std::string& panel) = 0;
    virtual void ShowMessageBox(const std::string& text, const std::string& question = "") = 0;
    // Adds command words to a panel. Features add theirs at attach, before the controller adds its own at
    // registration, so that a feature may take a word first.
    virtual void AddCommands(const std::string& panel, std::vector<PanelCommand> commands) = 0;

    // The player's edit as one step: features hear OnCellsChanging before it and OnCellsChanged after.
    virtual void EditCells(const std::function<const PuzzleElement*()>& edit) = 0;
    // After the cells changed: error flashing, the completion message or the mistakes panel, the title.
    virtual void CheckCells(bool mayComplete) = 0;
    virtual void ShowMistakes() = 0;
    virtual void TurnToCell(PuzzleElement* cell) = 0;

    // The selection panel's number, shown at once.
    virtual void ChoosePuzzleNumber(int number) = 0;
    virtual void RefreshSelection() = 0;
    // Launches the chosen library puzzle, as the selection panel's start button does.
    virtual void LaunchChosenPuzzle() = 0;
    // A library puzzle a link names: its extra hints drawn from `hintSeed`.
    virtual void LaunchLibraryPuzzle(int number, int level, std::uint64_t hintSeed) = 0;
    // Puts a puzzle a feature brought on the cube and starts play; false when it does not read as a cube.
    virtual bool LaunchPuzzleString(const std::string& puzzle, const PuzzleStart& start, bool rememberLevel) = 0;
    virtual void ContinueSavedGame() = 0;

    // The screen changed size or safe area: the panels follow, turned to its shape.
    virtual void FollowScreen(bool resized, bool landscape) = 0;
    // Relays a change to every feature: the settings now in force; the field of view the canvas asks for.
    virtual void SettingsApplied(const GameSettings& settings) = 0;
    virtual void ViewFitted(float fieldOfViewClearOfCanvas) = 0;

protected:
    ~GameActions() = default;
};

// A feature of the game. The controller owns one of each (game/game_features.cpp lists them) and calls
// every feature's hook, in the list's order, at the moment named.
class GameFeature {
public:
    virtual ~GameFeature() = default;
    void Attach(const GameView& view, GameActions& actions)
    {
        view_ = &view;
        game_ = &actions;
        OnAttach();
    }

    // Start-up: first thing (scene references set, panels not yet registered); once the saved game is
    // loaded (a feature adds what the player must be told over the main menu); once the menu shows.
    virtual void OnAttach() {}
    virtual void OnStartUp(std::string& /*notice*/) {}
    virtual void OnStarted() {}
    virtual void OnLateFrame() {}

    virtual void OnPuzzleStarted(const PuzzleStart& /*start*/) {}
    virtual void OnCellsChanging() {}
    virtual void OnCellsChanged(const PuzzleElement* /*focus*/) {}
    virtual void OnHelpTaken(HelpTaken /*help*/) {}
    // The cube is full and right; the completion message is shown.
    virtual void OnPuzzleCompleted() {}
    // A save: before the record is written (the files beside it), and once it was written.
    virtual void OnGameSaving(GameSave& /*save*/) {}
    virtual void OnGameSaved(GameSave& /*save*/) {}
    // The panels have turned to the screen's new shape; panels drawn from state are drawn again.
    virtual void OnLayoutTurned(bool /*landscape*/) {}
    virtual void OnMainMenuLaidOut(const MainMenuLayout& /*menu*/) {}
    virtual void OnSelectionRefreshed(Quorvane::UI::QVPanel& /*selection*/) {}
    virtual void OnSettingsApplied(const GameSettings& /*settings*/) {}
    virtual void OnViewFitted(float /*fieldOfViewClearOfCanvas*/) {}

    // Queries. The title's first line for a puzzle the feature brought; empty when it did not.
    virtual std::string TitleLine(const PuzzleStart& /*playing*/) const { return {}; }
    // The saved game's puzzle when the feature knows it better than by its library number.
    virtual std::optional<PuzzleStart> SavedPuzzle(const SerializablePuzzleGameData& /*saved*/) const
    {
        return std::nullopt;
    }
    // True while the feature holds the menus (a puzzle being made): their clicks wait.
    virtual bool HoldsMenus() const { return false; }
    // True when the feature takes over the selection panel's start (a puzzle to be made, not read).
    virtual bool TakesLaunch() { return false; }
    // The least vertical field of view the feature needs; 0 for none.
    virtual float LeastFieldOfView() const { return 0.0f; }

protected:
    const GameView& View() const { return *view_; }
    GameActions& Game() const { return *game_; }

private:
    const GameView* view_ = nullptr;
    GameActions* game_ = nullptr;
};

// Every feature of the game, in the order its hooks run (game/game_features.cpp).
std::vector<std::unique_ptr<GameFeature>> MakeGameFeatures();
