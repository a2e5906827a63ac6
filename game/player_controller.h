// player_controller.h: the game controller: menus, puzzle launch, input on the cube, hints, saving, idle.
// Its operations are split by concern over the game/player_controller_*.cpp files named beside each group.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/origin_store.h"
#include "game/puzzle_maker.h"
#include "records/puzzle_origin.h"
#include "cube_view/cube_content.h"
#include "game/settings.h"
#include "game/themes.h"
#include "game/step_explainer.h"
#include "game/undo_history.h"
#include "game/play_records.h"
#include "game/step_repeater.h"
#include "game/user_game_data.h"
#include "host/component.h"
#include "host/math.h"
#include "host/node.h"
#include "host/routine.h"
#include "panel_ui/qv_panel_manager.h"

class PuzzleCubeController;
class PuzzleElement;

namespace Quorvane::Utility {
class OnDemandRenderingController;
}
namespace Quorvane::UI {
class QVPanelManagerController;
}

class PlayerController : public host::Unique<PlayerController> {
public:
    using QVPanel = Quorvane::UI::QVPanel;
    using QVPanelManager = Quorvane::UI::QVPanelManager;
    using QVButtonSelectEventArgs = Quorvane::UI::QVButtonSelectEventArgs;
    using QVPanelStateChangeEventArgs = Quorvane::UI::QVPanelStateChangeEventArgs;
    using QVClickOrTouchEventArgs = Quorvane::UI::QVClickOrTouchEventArgs;

    PlayerController() = default;

    // Fixed values.
    const float TargetHorizontalFOV = 36;
    const int MaxPuzzles = 9999;
    const std::string FILENAME_USERDATA = "puzzledata.json";

    // Scene settings.
    host::NodeRef MainCamera;
    float RotationAngleStep = 0;
    host::NodeRef puzzleCube;
    host::NodeRef MainMenuPanel, MainMenuPanel_LS;
    host::NodeRef GameInstructionsPanel, GameInstructionsPanel_LS;
    host::NodeRef InGameMenuPanel, InGameMenuPanel_LS;
    host::NodeRef ErrorCountPanel;
    host::NodeRef OkCancelDialogPanel, OkCancelDialogPanel_LS;
    host::NodeRef MessageBoxPanel, MessageBoxPanel_LS;
    host::NodeRef GameDifficultySelectionPanel;  // the variant in use, set at start-up
    host::NodeRef GameDifficultySelectionPanelv2, GameDifficultySelectionPanelv2_LS;
    host::NodeRef PuzzleCanvasButtons, PuzzleCanvasButtons_LS;
    host::NodeRef panelManagerControllerNode;
    host::NodeRef puzzleCanvas;
    host::NodeRef SettingsPanel, SettingsPanel_LS;
    float AutoRotationSpeed = 200;
    float ActivityTimeOutSeconds = 300;
    host::NodeRef StatisticsPanel, StatisticsPanel_LS;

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

    // Menus, dialogs and launch (player_controller_menus.cpp).
    void OnMenuPressed();
    void OnMainMenuObjectClick(QVPanel* sender, QVButtonSelectEventArgs& args);
    void OnMainMenuPanelStateChanged(QVPanel* sender, QVPanelStateChangeEventArgs& args);
    void OnGameDifficultySelectionPanelObjectClickv2(QVPanel* sender, QVButtonSelectEventArgs& args);
    void OnGameDifficultySelectionPanelV2StateChange(QVPanel* sender, QVPanelStateChangeEventArgs& args);
    void RefreshGameDifficultySelectionPanelV2();
    void OnInGameMenuObjectClick(QVPanel* sender, QVButtonSelectEventArgs& args);
    void OnGameInstructionsPanelObjectClick(QVPanel* sender, QVButtonSelectEventArgs& args);
    void OnOkCancelDialogObjectClick(QVPanel* sender, QVButtonSelectEventArgs& args);
    void OnMessageBoxButtonClick(QVPanel* sender, QVButtonSelectEventArgs& args);
    void OnStartNewGame();
    void OnContinueGame();
    void LaunchPuzzle();
    void StartGameWithDifficulty(int level);

    // Daily, made and linked puzzles (player_controller_origins.cpp).
    void OnDailyPuzzle();      // main menu "DAILY"
    void OnSharedPuzzle();     // main menu "SHARED": the puzzle the game was opened with
    void OnSharePuzzle();      // in-game menu "SHARE"
    bool MakingPuzzle() const { return making.has_value(); }
    const origin::PuzzleOrigin& PlayingOrigin() const { return playingOrigin; }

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
    void OnMouseClickOrTouchEventStart(QVPanelManager* sender, QVClickOrTouchEventArgs& args);
    void OnMouseClickOrTouchEventHold(QVPanelManager* sender, QVClickOrTouchEventArgs& args);
    void OnMouseClickOrTouchEventEnd(QVPanelManager* sender, QVClickOrTouchEventArgs& args);
    void OnDoubleMouseClickOrTouchEventEnd(QVPanelManager* sender, QVClickOrTouchEventArgs& args);
    bool RotateElementToFaceUser(PuzzleElement* pEl, bool performFullRotationInSingleFrame);
    void RotateToGameStartOrientation();

    // Hints, error highlighting, pause and idle (player_controller_care.cpp).
    void GiveUserARandomHint();
    void OnErrorCountPanelObjectClick(QVPanel* sender, QVButtonSelectEventArgs& args);
    // One check of the idle routine; the wait before the next one.
    std::optional<host::Wait> ActivityCheckRoutine();

    // Undo, redo, the settings panel and the settings (player_controller_aids.cpp).
    const std::string FILENAME_SETTINGS = "settings.json";
    const std::string FILENAME_UNDOHISTORY = "undohistory.json";
    void OnUndoPressed();
    void OnRedoPressed();
    void OnSettingsPanelObjectClick(QVPanel* sender, QVButtonSelectEventArgs& args);
    const GameSettings& Settings() const { return settings; }
    const UndoHistory& History() const { return undoHistory; }
    // Play timer, game record and statistics panel (player_controller_stats.cpp).
    void OnShowStatistics();
    void OnStatisticsPanelObjectClick(QVPanel* sender, QVButtonSelectEventArgs& args);
    // The timer under the title; a setting may hide it (it keeps counting).
    void SetPlayTimerShown(bool shown);
    bool IsPlayTimerShown() const { return playTimerShown; }
    double PlayTimerSeconds() const { return playRecords.PlaySeconds(); }
    const PlayRecords& Records() const { return playRecords; }

    // Explained steps (player_controller_steps.cpp): the canvas button and the in-game menu's entry, and
    // the buttons of the step panel.
    host::NodeRef StepPanel, StepPanel_LS;
    void OnExplainStepPressed();
    void OnStepNextPressed();
    void OnStepClosePressed();
    void OnStepMistakesPressed();
    // The step being explained and its stage, for tests; null when none is.
    const puzzle::Step* ExplainedStep() const { return explainedStep ? &*explainedStep : nullptr; }
    StepStage ExplainedStage() const { return stepStage; }

    // Read access for tests and tools.
    bool IsAutoRotating() const { return autoRotationInProgress; }
    bool IsPencilMode() const { return pencilMode; }
    bool NeverSleep() const { return neverSleep; }
    // 1 at the view fitted to the screen; more when zoomed in.
    float ZoomFactor() const { return Zoom(); }
    float LargestZoomFactor() const { return LargestZoom(); }

private:
    // Start-up (player_controller_startup.cpp).
    void FitCameraToScreen();
    void ChoosePanelVariants();
    void RegisterPanels();
    void PointCanvasControllerAtActiveButtons();
    void LoadSavedGame();
    void DetermineVerticalOffsetForMainMenuOptions();

    // Fitting the view to the screen's layout (player_controller_screen.cpp).
    void FitViewToLayout();
    std::vector<float> LayoutKey() const;
    // Sizes the main menu's box to the elements it shows.
    void FitMainMenuBox();
    void FitCameraClearOf(const std::vector<host::Rect>& keepClear);
    void FitMenusClearOf(const std::vector<host::Rect>& keepClear, const std::vector<host::Rect>& boxes);
    std::vector<host::Rect> ShownMenuBoxes() const;
    std::vector<host::Rect> CanvasElementRects() const;
    float CubeRadius() const;
    // Play aids (player_controller_aids.cpp).
    void SetUpSettings();
    void ShowSettingsPanel(const host::NodeRef& returnTo);
    void RefreshSettingsPanel();
    void ApplySettings();
    void SaveSettings();
    void RecordEdit(const CubeContent& before, const PuzzleElement* focus);
    // After the cells changed: error flashing, the completion message or mistakes panel, the title.
    void AfterCellsChanged(bool mayComplete);
    void ApplyUndoStep(const UndoStep& step, bool undo);
    void SaveUndoHistory();
    void RestoreUndoHistory();
    // Explained steps (player_controller_steps.cpp).
    void ExplainNextStep();
    void ShowStepStage();
    void ShowStepNotice(const std::string& text, bool offerMistakes);
    void EndExplanation();
    // Closes the explanation when the cube changed under it or the puzzle left the cube.
    void WatchExplanation();
    host::Node* ActiveStepPanel() const;
    // Sizes the panel to the room between the screen's edge elements and the face turned to the player.
    void FitStepPanel(host::Node& panel);
    // The smallest vertical field of view at which the turned face stays clear of the shown step panel;
    // 0 when no panel shows.
    float StepPanelFieldOfView() const;
    // The field of view the canvas elements alone ask for: the step panel is sized to the face as this
    // shows it, so that a face shrunk for the panel does not in turn widen the panel.
    float fieldOfViewClearOfCanvas = 0;

    // Laying out again when the screen changes (player_controller_orientation.cpp).
    void RememberPanelVariants();
    // Follows a change of the screen's size, shape or safe area since the last frame.
    void FollowScreenChanges();
    void SwitchOrientation(bool landscape);
    void ReadjustSafeAreas();

    // Zoom (player_controller_zoom.cpp).
    // Takes the camera's fitted view as the least zoom and applies the zoom on top of it.
    void RememberFittedView();
    // Wheel, + and - keys, and two-finger pinches during play.
    void FollowZoomInput();
    void ZoomBy(float factor);
    void ApplyZoom();
    float LargestZoom() const;
    float Zoom() const;

    // The puzzle chooser's held arrows, keys and typed digits (player_controller_chooser.cpp).
    bool ChooserShown() const;
    void FollowChooserInput();
    void StepPuzzleNumber(int delta);

    std::string LoadPuzzleFromAssets(int puzzleNum);

    // Daily, made and linked puzzles (player_controller_origins.cpp).
    struct MakingPuzzleState {
        origin::PuzzleOrigin origin;
        int level = 0;
        host::NodeRef returnPanel;  // the menu under the notice, shown again when the making ends
        int frames = 0;             // frames waited so far
        bool noticeShown = false;
    };
    void TakeStartLink();
    bool SavedGameInProgress() const;
    origin::PuzzleOrigin ContinuedOrigin() const;
    std::string TitleLine() const;
    // New Game and Continue above Quit (at `quit`, rows `step` apart): each a row of its own, or `paired`
    // in one row, each half as wide.
    void LayOutLibraryButtons(host::Vec3 quit, float step, bool paired);
    void LayOutOriginButtons(host::Vec3 quit, float step);
    bool OnOriginSelectionWord(const std::string& word);
    void RefreshOriginRows(QVPanel& selection);
    bool OnOriginDialogAnswer(const QVButtonSelectEventArgs& args);
    bool OnMakingNoticeAnswer(const QVButtonSelectEventArgs& args);
    void StartPuzzleOf(const origin::PuzzleOrigin& o, int level, const host::NodeRef& returnPanel);
    void BeginMaking(const origin::PuzzleOrigin& o, int level, const host::NodeRef& returnPanel);
    void PollPuzzleMaker();
    void EndMaking();
    void LaunchMadePuzzle(const made_puzzle::MadePuzzle& made, const MakingPuzzleState& state);
    void SaveOriginSideFile(const SerializablePuzzleGameData& saved);
    // The game record's view of the puzzle on the cube: its library number, or -1 with its link as origin.
    void RecordContinuedGame();
    int RecordedPuzzleNumber() const;
    // Replaces the record in memory by one restored from the store, for a continue from the backup.
    void TakeRestoredRecord(SerializablePuzzleGameData restored);
    // The single-tap steps: the cell whose tile is under the pointer, selected; null when there is none.
    PuzzleElement* SelectTappedCell(const QVClickOrTouchEventArgs& args);
    void RequestFrames(float seconds);
    void RotateCube(host::Vec3 axis, float degrees);
    void ShowPanel(const host::NodeRef& panel);
    void HidePanel(const host::NodeRef& panel);
    void SetPanelText(const host::NodeRef& panel, const std::string& tag, const std::string& text);

    std::optional<SerializablePuzzleGameData> savedGameData;
    int currentPuzzleNumber = -1;
    int lastPuzzlePlayed = -1;
    int currentDifficulty = 0;
    PuzzleElement* autoRotatePuzzleElement = nullptr;
    bool autoRotationInProgress = false;
    bool neverSleep = true;
    bool isPaused = false;
    bool pencilMode = false;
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
    // Why the last library load failed, for the player's message; empty after a good load.
    std::string libraryFailure;
    // Set when the last save failed and its message box is shown, so the caller does not hide it.
    bool saveFailureShown = false;
    // What the player is told over the main menu at start-up when the saved game could not be read.
    std::string damagedSaveNotice;
    // The camera's field of view as the scene gave it, before any fit.
    float sceneFieldOfView = 0;
    // The puzzle on the cube (or last on it), which the title, the save's side file and "Share" name.
    origin::PuzzleOrigin playingOrigin;
    // -1: the selection panel offers library puzzles; 0..4: a new puzzle made at that grade.
    int selectedGrade = -1;
    // The puzzle the game was opened with, offered first in the main menu until it is started.
    std::optional<origin::PuzzleOrigin> linkedPuzzle;
    PuzzleOriginRecord originRecord;
    std::unique_ptr<made_puzzle::PuzzleMaker> puzzleMaker;
    std::optional<MakingPuzzleState> making;
    // What the view was last fitted to: the canvas elements, the screen and the shown menu boxes.
    std::vector<host::Rect> fittedLayout;
    std::vector<float> fittedLayoutKey;  // LayoutKey() and the shown menu boxes at the last fit

    GameSettings settings;
    UndoHistory undoHistory;
    ThemePainter themePainter;
    host::NodeRef settingsReturnPanel;  // the panel the settings panel was opened from

    // Play timer, game record and statistics (player_controller_stats.cpp).
    void SetUpStatistics();
    void LoadPlayRecords();
    void AdvancePlayTimer();
    bool AnyPanelShown() const;
    void ShowPlayTime();
    void RefreshStatisticsPanel();
    // The confirmation dialog's answer when it asked about resetting the statistics; false otherwise.
    bool OnStatisticsResetAnswer(const QVButtonSelectEventArgs& args);
    // The completion message with the time; records the solve.
    std::string CompletionMessage();
    void SavePlayRecords();
    void PlaceStatisticsButton();
    PlayRecords playRecords;
    int statisticsDifficulty = 0;
    bool playTimerShown = true;
    bool playTimerRunning = false;  // the puzzle was in play at the end of the last frame
    std::string shownPlayTime;  // what the timer text last showed

    std::optional<puzzle::Step> explainedStep;
    StepStage stepStage = StepStage::Look;
    puzzle::StepBoard stepBoard;  // the cube as the step was found on it
    CubeContent stepContent;      // what the cube held when the panel last changed
    bool stepPanelShown = false;

    // Zoom: 0 is the fitted view, 1 the largest zoom for the screen; kept as that share (in steps of
    // the ratio) so that a relayout keeps the player's zoom in proportion.
    float zoomLevel = 0;
    float fittedFieldOfView = 0;
    float fittedCubeHalfSize = 0;
    int pinchIds[2] = {-1, -1};
    float pinchDistance = 0;

    // The puzzle chooser: the arrow or key held down and its rhythm, the digits typed so far.
    step_repeater::StepRepeater chooserHold;
    host::NodeRef chooserHeldButton;
    std::string chooserHeldKey;
    std::string chooserTyped;
    float chooserTypedAt = -1e9f;

    // Both variants of every panel that has two, with the field that holds the one in use.
    struct PanelVariant {
        host::NodeRef PlayerController::*field;
        host::NodeRef portrait, landscape;
    };
    std::vector<PanelVariant> panelVariants;
    // The main menu's buttons as the scene places them, per variant: the quit button, the continue
    // button's height above it, and the title lines' heights above the top button without a link.
    struct MainMenuPlaces {
        host::Vec3 quit{0.0f};
        float offset = 75;
        float titleAboveTopButton = 0;
        float subtitleAboveTopButton = 0;
        host::Vec3 statisticsFromQuit{0.0f};  // the statistics button follows the quit button
    };
    MainMenuPlaces mainMenuPortrait, mainMenuLandscape;
    bool landscapeLayout = false;
    // The screen the layout was last made for.
    int laidOutWidth = 0, laidOutHeight = 0;
    host::Rect laidOutSafeArea;
    std::vector<host::Rect> laidOutCutouts;
};
