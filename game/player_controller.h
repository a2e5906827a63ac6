// player_controller.h: the game controller: title line, saving, the mistakes panel, menus and launch, input
// on the cube, turning, hints, pause and idle, start-up. Every added feature is a GameFeature of its own
// (game/game_features.cpp lists them) that meets the game through the events, view and actions of
// game/game_feature.h. The operations are split by concern over the game/player_controller_*.cpp files.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/game_feature.h"
#include "game/user_game_data.h"
#include "host/component.h"
#include "host/math.h"
#include "host/node.h"
#include "host/routine.h"
#include "panel_ui/qv_panel_manager.h"

class PuzzleCubeController;
class PuzzleElement;
struct PanelRow;

namespace Quorvane::Utility {
class OnDemandRenderingController;
}
namespace Quorvane::UI {
class QVPanelManagerController;
}

class PlayerController : public host::Unique<PlayerController>, private GameView, private GameActions {
public:
    using QVPanel = Quorvane::UI::QVPanel;
    using QVPanelManager = Quorvane::UI::QVPanelManager;
    using QVButtonSelectEventArgs = Quorvane::UI::QVButtonSelectEventArgs;
    using QVPanelStateChangeEventArgs = Quorvane::UI::QVPanelStateChangeEventArgs;
    using QVClickOrTouchEventArgs = Quorvane::UI::QVClickOrTouchEventArgs;

    PlayerController();
    ~PlayerController() override;

    // Fixed values.
    const float TargetHorizontalFOV = 36;
    const int MaxPuzzles = 9999;
    const std::string FILENAME_USERDATA = "puzzledata.json";

    // Scene settings. The panels' variants are scene settings too, named by the panel table
    // (game/panel_table.cpp) and kept in `panelSettings`.
    host::NodeRef MainCamera;
    float RotationAngleStep = 0;
    host::NodeRef puzzleCube;
    host::NodeRef PuzzleCanvasButtons, PuzzleCanvasButtons_LS;
    host::NodeRef panelManagerControllerNode;
    host::NodeRef puzzleCanvas;
    float AutoRotationSpeed = 200;
    float ActivityTimeOutSeconds = 300;
    std::map<std::string, host::NodeRef> panelSettings;

    // Lifecycle (player_controller_startup.cpp, player_controller_input.cpp, player_controller_care.cpp).
    void OnStart() override;
    void OnFixedStep() override;
    void OnLateFrame() override;
    void OnPauseChanged(bool paused) override;

    // Title, mistakes panel and saving (player_controller_state.cpp).
    void UpdateTitleText();
    void ClearTitleText();
    void ShowErrorCountPanel();
    void SaveGame();
    // The save itself, without asking for frames (a save after a change is no activity of the player).
    void WriteSave();
    // A change to the game that the next save after a change must keep.
    void NoteChange();
    void SaveIfChangeSettled();

    // Menus, dialogs and launch (player_controller_menus.cpp): the command words of the controller's panels.
    // Every canvas button's press, before its handler: activity for the idle check, frames for its change.
    void OnCanvasButtonPressed() { RequestFrames(3); }
    void OnMenuPressed();
    std::vector<PanelCommand> MainMenuCommands();
    std::vector<PanelCommand> SelectionCommands();
    std::vector<PanelCommand> InGameMenuCommands();
    std::vector<PanelCommand> InstructionsCommands();
    std::vector<PanelCommand> ErrorCountCommands();
    std::vector<PanelCommand> OkCancelCommands();
    std::vector<PanelCommand> MessageBoxCommands();
    void OnMainMenuPanelStateChanged(QVPanel* sender, QVPanelStateChangeEventArgs& args);
    void OnGameDifficultySelectionPanelV2StateChange(QVPanel* sender, QVPanelStateChangeEventArgs& args);
    void RefreshGameDifficultySelectionPanelV2();
    void OnStartNewGame();
    void OnContinueGame();
    void LaunchPuzzle();
    void StartGameWithDifficulty(int level);

    // Number entry, pointer input and rotation (player_controller_input.cpp).
    void OnNumber1Pressed(const host::NodeRef& sender);
    void OnNumber2Pressed();
    void OnNumber3Pressed();
    void OnNumber4Pressed();
    void OnNumber5Pressed();
    void OnNumber6Pressed();
    void OnNumber7Pressed();
    void OnNumber8Pressed();
    void OnNumber9Pressed();
    void OnNumberXPressed();
    void NumberPressed(int num);
    void OnTogglePencilMode();
    // Digit-first mode: the digit picked by its button, which every tapped cell then takes (0: none).
    int PickedDigit() const { return pickedDigit; }
    void OnMouseClickOrTouchEventStart(QVPanelManager* sender, QVClickOrTouchEventArgs& args);
    void OnMouseClickOrTouchEventHold(QVPanelManager* sender, QVClickOrTouchEventArgs& args);
    void OnMouseClickOrTouchEventEnd(QVPanelManager* sender, QVClickOrTouchEventArgs& args);
    void OnDoubleMouseClickOrTouchEventEnd(QVPanelManager* sender, QVClickOrTouchEventArgs& args);
    bool RotateElementToFaceUser(PuzzleElement* pEl, bool performFullRotationInSingleFrame);
    // Starts the automatic turn toward the cell, taking its first step now or at the next fixed step; with
    // reduced motion the whole turn is made now.
    void StartAutoTurn(PuzzleElement* cell, bool firstStepNow);
    void RotateToGameStartOrientation();

    // Hints, error highlighting, pause and idle (player_controller_care.cpp).
    void GiveUserARandomHint();
    // One check of the idle routine; the wait before the next one.
    std::optional<host::Wait> ActivityCheckRoutine();

    // The game's features, for the buttons that call them and for tests.
    template <class F>
    F* Feature() const
    {
        for (const auto& f : features)
            if (auto* found = dynamic_cast<F*>(f.get())) return found;
        return nullptr;
    }
    // Every command word of a panel, the controller's and the features', in the order they are tried.
    const std::vector<PanelCommand>& CommandsOf(const std::string& panel) const;

    // Read access for tests and tools.
    bool IsAutoRotating() const { return autoRotationInProgress; }
    bool IsPencilMode() const { return pencilMode; }
    bool NeverSleep() const { return neverSleep; }

private:
    // A digit (or the clear, 0) entered in the selected cell as one edit, then the cube checked.
    void EnterInSelectedCell(int num);
    void PickDigit(int num);

    // Start-up (player_controller_startup.cpp).
    void FitCameraToScreen();
    void ChoosePanelVariants();
    void RegisterPanels();
    void PointCanvasControllerAtActiveButtons();
    void LoadSavedGame();
    void DetermineVerticalOffsetForMainMenuOptions();
    // The main menu's box spans the elements it shows (player_controller_menus.cpp).
    void FitMainMenuBox();

    // The panels by the table (player_controller_panels.cpp).
    host::NodeRef& PanelRef(const std::string& panel);
    const host::NodeRef& PanelRef(const std::string& panel) const;
    void Click(const std::string& panel, const QVButtonSelectEventArgs& args);
    // Turns every panel with two variants, and the canvas buttons, to the screen's new shape.
    void SwitchOrientation(bool landscape);

    std::string LoadPuzzleFromAssets(int puzzleNum);
    // The same, with the library's grade of the puzzle (-1 when it gives none).
    std::string LoadPuzzleFromAssets(int puzzleNum, int& grade);
    bool SavedGameInProgress() const;
    std::optional<PuzzleStart> SavedPuzzle() const;
    // Replaces the record in memory by one restored from the store, for a continue from the backup.
    void TakeRestoredRecord(SerializablePuzzleGameData restored);
    void PuzzleStarted(const PuzzleStart& start);
    // The single-tap steps: the cell whose tile is under the pointer, selected; null when there is none.
    PuzzleElement* SelectTappedCell(const QVClickOrTouchEventArgs& args);
    void RotateCube(host::Vec3 axis, float degrees);
    void SetPanelText(const std::string& panel, const std::string& tag, const std::string& text);
    bool FeaturesHoldMenus() const;
    template <class Hook>
    void ForEachFeature(Hook hook)
    {
        for (const auto& f : features) hook(*f);
    }

    // GameView.
    bool PuzzleOnCube() const override { return puzzleOnCube; }
    int PuzzleNumber() const override { return currentPuzzleNumber; }
    int Difficulty() const override { return currentDifficulty; }
    int PuzzleCount() const override { return MaxPuzzles; }
    bool Paused() const override { return isPaused; }
    const PuzzleCubeController& Cube() const override { return *puzzleCubeCtrl; }
    const SerializablePuzzleGameData* SavedRecord() const override
    {
        return savedGameData ? &*savedGameData : nullptr;
    }
    const std::string& SavedFingerprint() const override { return savedFingerprint; }
    const QVPanel* ModalPanel() const override;
    bool AnyPanelShown() const override;
    bool AutoTurning() const override { return autoRotationInProgress; }
    bool ReduceMotion() const override;
    bool PanelModal() const override { return panelManager == nullptr || panelManager->IsPanelModal(); }
    host::Node* Camera() const override { return MainCamera.Get(); }
    host::Node* CubeNode() const override { return puzzleCube.Get(); }
    host::Node* PuzzleCanvas() const override { return puzzleCanvas.Get(); }
    float TargetHorizontalFov() const override { return TargetHorizontalFOV; }
    host::Node* PanelNode(const std::string& panel) const override;
    host::Node* PanelVariant(const std::string& panel, bool landscape) const override;
    std::vector<host::Node*> ShownMenuBoxPanels() const override;
    float FeaturesLeastFieldOfView() const override;

    // GameActions.
    void RequestFrames(float seconds) override;
    host::Scene& Scene() override { return GetScene(); }
    PuzzleCubeController& CubeForEdit() override { return *puzzleCubeCtrl; }
    void ShowPanel(const std::string& panel) override;
    void ShowPanelAsking(const std::string& panel, const std::string& question) override;
    void HidePanel(const std::string& panel) override;
    QVPanel* FindPanel(const std::string& panel) override;
    void ShowMessageBox(const std::string& text, const std::string& question) override;
    // Shows the next notice a back end left for the player (host/player_notices.h) once the message box
    // is free, over whatever panel is up, which stays the modal one.
    void ShowPlayerNotice();
    void AddCommands(const std::string& panel, std::vector<PanelCommand> commands) override;
    void EditCells(const std::function<const PuzzleElement*()>& edit) override;
    void CheckCells(bool mayComplete) override;
    void ShowMistakes() override { ShowErrorCountPanel(); }
    void TurnToCell(PuzzleElement* cell) override;
    void ChoosePuzzleNumber(int number) override;
    void RefreshSelection() override { RefreshGameDifficultySelectionPanelV2(); }
    void LaunchChosenPuzzle() override { LaunchPuzzle(); }
    void LaunchLibraryPuzzle(int number, int level, std::uint64_t hintSeed) override;
    bool LaunchPuzzleString(const std::string& puzzle, const PuzzleStart& start, bool rememberLevel) override;
    void ContinueSavedGame() override;
    void FollowScreen(bool resized, bool landscape) override;
    void SettingsApplied(const GameSettings& settings) override;
    void ViewFitted(float fieldOfViewClearOfCanvas) override;

    std::optional<SerializablePuzzleGameData> savedGameData;
    int currentPuzzleNumber = -1;
    int lastPuzzlePlayed = -1;
    int currentDifficulty = 0;
    PuzzleElement* autoRotatePuzzleElement = nullptr;
    bool autoRotationInProgress = false;
    bool neverSleep = true;
    bool isPaused = false;
    bool pencilMode = false;
    bool digitFirst = false;  // the setting: a digit button picks the digit for the cells tapped next
    bool digitReplacesMarks = false;  // the setting: a final digit over its own pencil mark enters it
    bool reduceMotion = false;  // the setting; the system's wish is read from the device as it stands
    int pickedDigit = 0;
    bool errorCountPanelAlreadyShownOnCompletion = false;
    PuzzleCubeController* puzzleCubeCtrl = nullptr;
    Quorvane::UI::QVPanelManagerController* qvPanelManagerController = nullptr;
    QVPanelManager* panelManager = nullptr;
    Quorvane::Utility::OnDemandRenderingController* renderingController = nullptr;
    host::NodeRef renderingControllerNode;  // reads null once the service's node is destroyed
    float mainMenuVerticalOffset = 75;
    host::Vec3 quitButtonLocalPosition{0.0f};
    bool quitButtonLocalPositionDetermined = false;

    // True while the cube holds a launched or continued puzzle; the save on pause needs one, so that an
    // empty cube never replaces the saved game.
    bool puzzleOnCube = false;
    // The puzzle on the cube (or last on it).
    PuzzleStart playing;
    // The seed of the next library launch's extra hints when a link asked for it; none for the chooser's.
    std::optional<std::uint64_t> libraryHintSeed;
    // Why the last library load failed, for the player's message; empty after a good load.
    std::string libraryFailure;
    // Set when the last save failed and its message box is shown, so the caller does not hide it.
    bool saveFailureShown = false;
    // What the player is told over the main menu at start-up when the saved game could not be read.
    std::string damagedSaveNotice;
    // SaveFingerprint of the saved record on disk (as loaded, then as last written); empty for none.
    std::string savedFingerprint;
    // The player changed the game since the last save; it is saved once kSaveAfterChangeSeconds of the
    // game's clock passed since the last change, at the end of a frame.
    bool changedSinceSave = false;
    float lastChangeAt = 0;
    static constexpr float kSaveAfterChangeSeconds = 2.0f;

    // The panels: the variant of each in use (by panel name), and the command words of each.
    std::map<std::string, host::NodeRef> panelInUse;
    std::map<std::string, std::vector<PanelCommand>> panelCommands;
    // The main menu's quit button as the scene places it and the distance of its rows, per variant.
    struct MainMenuPlaces {
        host::Vec3 quit{0.0f};
        float offset = 75;
    };
    MainMenuPlaces mainMenuPortrait, mainMenuLandscape;
    bool landscapeLayout = false;

    std::vector<std::unique_ptr<GameFeature>> features;
};
