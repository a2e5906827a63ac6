// player_controller_startup.cpp: start-up: camera fit, portrait or landscape panels, registrations, saved game.
#include <cmath>
#include <functional>
#include <limits>

#include "cube_view/puzzle_canvas_controller.h"
#include "cube_view/puzzle_cube_controller.h"
#include "display/on_demand_rendering_controller.h"
#include "game/player_controller.h"
#include "game/screen_fit.h"
#include "game/save_notices.h"
#include "host/render_components.h"
#include "host/scene.h"
#include "panel_ui/qv_panel_manager_controller.h"

namespace {

host::Node* FindInSubtree(host::Node& root, const std::string& name)
{
    for (const auto& child : root.Children()) {
        if (child->IsDestroyed()) continue;
        if (child->Name() == name) return child.get();
        if (host::Node* found = FindInSubtree(*child, name)) return found;
    }
    return nullptr;
}

// The button of the same name in `set`, or the reference unchanged when the set has none.
host::NodeRef SameButtonIn(host::Node& set, const host::NodeRef& button)
{
    if (!button) return button;
    host::Node* found = FindInSubtree(set, button->Name());
    return found != nullptr ? found->Ref() : button;
}

}  // namespace

void PlayerController::OnStart()
{
    renderingController = &Quorvane::Utility::OnDemandRenderingController::Instance();
    renderingControllerNode = renderingController->GetNode().Ref();
    RequestFrames(10);

    FitCameraToScreen();
    RememberPanelVariants();
    ChoosePanelVariants();

    puzzleCubeCtrl = puzzleCube->Get<PuzzleCubeController>();
    qvPanelManagerController = panelManagerControllerNode->Get<Quorvane::UI::QVPanelManagerController>();
    panelManager = &qvPanelManagerController->panelManager;
    GameDifficultySelectionPanel = GameDifficultySelectionPanelv2;
    PointCanvasControllerAtActiveButtons();

    RegisterPanels();
    SetUpStatistics();
    panelManager->SetAsMessageBoxPanel(MessageBoxPanel);
    panelManager->OnTouchOrClickStartEvent.Subscribe(
        [this](QVPanelManager* s, QVClickOrTouchEventArgs& a) { OnMouseClickOrTouchEventStart(s, a); });
    panelManager->OnTouchOrClickHoldEvent.Subscribe(
        [this](QVPanelManager* s, QVClickOrTouchEventArgs& a) { OnMouseClickOrTouchEventHold(s, a); });
    panelManager->OnTouchOrClickEndEvent.Subscribe(
        [this](QVPanelManager* s, QVClickOrTouchEventArgs& a) { OnMouseClickOrTouchEventEnd(s, a); });
    panelManager->OnDoubleTouchOrClickEndEvent.Subscribe(
        [this](QVPanelManager* s, QVClickOrTouchEventArgs& a) { OnDoubleMouseClickOrTouchEventEnd(s, a); });

    LoadSavedGame();
    TakeStartLink();
    SetUpSettings();
    LoadPlayRecords();
    DetermineVerticalOffsetForMainMenuOptions();
    ShowPanel(MainMenuPanel);
    if (!damagedSaveNotice.empty()) {
        // The notice goes over the main menu, which is shown again so that it stays the modal panel.
        panelManager->ShowMessageBox(damagedSaveNotice);
        ShowPanel(MainMenuPanel);
    }
    GetScene().StartRoutine(*this, [this] { return ActivityCheckRoutine(); });
    FitViewToLayout();
}

void PlayerController::FitCameraToScreen()
{
    host::Camera* camera = MainCamera ? MainCamera->Get<host::Camera>() : nullptr;
    if (camera == nullptr) return;
    sceneFieldOfView = camera->fieldOfView;
    camera->fieldOfView = screen_fit::VerticalFovShowingAcross(sceneFieldOfView, camera->aspect, TargetHorizontalFOV);
}

void PlayerController::ChoosePanelVariants()
{
    const host::Camera* camera = MainCamera ? MainCamera->Get<host::Camera>() : nullptr;
    const float a = camera != nullptr ? camera->aspect : 0.0f;
    MainMenuPanel_LS->SetActive(false);
    MainMenuPanel->SetActive(false);
    PuzzleCanvasButtons->SetActive(true);
    PuzzleCanvasButtons_LS->SetActive(false);
    landscapeLayout = a >= 1.0f;
    if (a < 1.0f) return;
    InGameMenuPanel = InGameMenuPanel_LS;
    GameDifficultySelectionPanelv2 = GameDifficultySelectionPanelv2_LS;
    GameInstructionsPanel = GameInstructionsPanel_LS;
    MessageBoxPanel = MessageBoxPanel_LS;
    OkCancelDialogPanel = OkCancelDialogPanel_LS;
    MainMenuPanel = MainMenuPanel_LS;
    PuzzleCanvasButtons->SetActive(false);
    PuzzleCanvasButtons_LS->SetActive(true);
}

void PlayerController::PointCanvasControllerAtActiveButtons()
{
    // The digit buttons show the selected cell's digits and the pencil button the pencil mode; they can
    // only do so on the set that is on screen. The canvas controller starts after this component and
    // takes its pencil button from these references then; after a turn of the screen it is told.
    const host::NodeRef& shown = landscapeLayout ? PuzzleCanvasButtons_LS : PuzzleCanvasButtons;
    if (!shown || !shown->ActiveSelf()) return;
    PuzzleCanvasController* canvas = puzzleCubeCtrl->CanvasController();
    if (canvas == nullptr) return;
    host::Node& set = *shown;
    canvas->MenuButton = SameButtonIn(set, canvas->MenuButton);
    canvas->PencilButton = SameButtonIn(set, canvas->PencilButton);
    for (host::NodeRef& button : canvas->NumberButtons) button = SameButtonIn(set, button);
    canvas->RefreshPencilButton();
    puzzleCubeCtrl->RefreshAids();  // the digits-left counts onto the buttons now on screen
}

void PlayerController::RegisterPanels()
{
    using Click = QVPanel::ObjectClickedEvent::Handler;
    using State = QVPanel::StateChangedEvent::Handler;
    auto click = [this](void (PlayerController::*handler)(QVPanel*, QVButtonSelectEventArgs&)) -> Click {
        return [this, handler](QVPanel* s, QVButtonSelectEventArgs& a) { (this->*handler)(s, a); };
    };
    auto state = [this](void (PlayerController::*handler)(QVPanel*, QVPanelStateChangeEventArgs&)) -> State {
        return [this, handler](QVPanel* s, QVPanelStateChangeEventArgs& a) { (this->*handler)(s, a); };
    };
    QVPanelManager& m = *panelManager;
    m.CreateAndAddPanel(MainMenuPanel, "MainMenuPanel", "", click(&PlayerController::OnMainMenuObjectClick),
                        state(&PlayerController::OnMainMenuPanelStateChanged));
    m.CreateAndAddPanel(GameInstructionsPanel, "GameInstructionsPanel", "",
                        click(&PlayerController::OnGameInstructionsPanelObjectClick), nullptr);
    m.CreateAndAddPanel(InGameMenuPanel, "InGameMenuPanel", "", click(&PlayerController::OnInGameMenuObjectClick),
                        nullptr);
    m.CreateAndAddPanel(ErrorCountPanel, "ErrorCountPanel", "", click(&PlayerController::OnErrorCountPanelObjectClick),
                        nullptr);
    m.CreateAndAddPanel(OkCancelDialogPanel, "OkCancelDialogPanel", "",
                        click(&PlayerController::OnOkCancelDialogObjectClick), nullptr);
    m.CreateAndAddPanel(MessageBoxPanel, "MessageBoxPanel", "MessageBoxText",
                        click(&PlayerController::OnMessageBoxButtonClick), nullptr);
    m.CreateAndAddPanel(GameDifficultySelectionPanel, "GameDifficultySelectionPanelv2", "",
                        click(&PlayerController::OnGameDifficultySelectionPanelObjectClickv2),
                        state(&PlayerController::OnGameDifficultySelectionPanelV2StateChange));
}

void PlayerController::LoadSavedGame()
{
    // A damaged file never stops the start-up: the store moves it aside (kept for inspection) and falls
    // back to its backup, or reports no saved game. Either way the player is told why. A record that reads
    // but holds no game counts as damaged, so that it cannot hide a good backup.
    auto loaded =
        Quorvane::UserData::UserGameData<SerializablePuzzleGameData>::LoadGameData(FILENAME_USERDATA, HoldsAGame);
    savedGameData = loaded.record ? std::move(*loaded.record) : SerializablePuzzleGameData();
    damagedSaveNotice = UnreadableSaveNotice(loaded.unreadable, loaded.fromBackup);
    currentDifficulty = savedGameData->currentPuzzleDifficulty;
    lastPuzzlePlayed = savedGameData->currentPuzzle;
    // A count read from the file may already stand at the limit; it stays there.
    if (savedGameData->numberOfPlays < std::numeric_limits<int>::max()) savedGameData->numberOfPlays += 1;
}

void PlayerController::DetermineVerticalOffsetForMainMenuOptions()
{
    const host::Vec3 q = panelManager->GetLocalPositionForObjectInPanel(MainMenuPanel, "QuitGameButton");
    const host::Vec3 c = panelManager->GetLocalPositionForObjectInPanel(MainMenuPanel, "ContinuePuzzle");
    quitButtonLocalPosition = q;
    quitButtonLocalPositionDetermined = true;
    mainMenuVerticalOffset = c.y - q.y;
}
