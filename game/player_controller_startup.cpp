// player_controller_startup.cpp: start-up: camera fit, portrait or landscape panels, registrations, saved game.
#include <cmath>
#include <functional>
#include <limits>

#include "cube_view/puzzle_canvas_controller.h"
#include "cube_view/puzzle_cube_controller.h"
#include "display/on_demand_rendering_controller.h"
#include "game/panel_table.h"
#include "game/player_controller.h"
#include "game/save_notices.h"
#include "game/screen_fit.h"
#include "host/render_components.h"
#include "host/scene.h"
#include "panel_ui/qv_panel_manager_controller.h"

namespace {

// The button of the same name in `set`, or the reference unchanged when the set has none.
host::NodeRef SameButtonIn(host::Node& set, const host::NodeRef& button)
{
    if (!button) return button;
    host::Node* found = set.FindDescendant(button->Name());
    return found != nullptr ? found->Ref() : button;
}

}  // namespace

PlayerController::PlayerController() : features(MakeGameFeatures()) {}

PlayerController::~PlayerController() = default;

void PlayerController::OnStart()
{
    renderingController = &Quorvane::Utility::OnDemandRenderingController::Instance();
    renderingControllerNode = renderingController->GetNode().Ref();
    RequestFrames(10);

    puzzleCubeCtrl = puzzleCube->Get<PuzzleCubeController>();
    for (const PanelRow& row : PanelTable()) panelInUse[row.name] = PanelVariant(row.name, false)->Ref();
    ForEachFeature([this](GameFeature& f) { f.Attach(*this, *this); });

    FitCameraToScreen();
    // Measured before the main menu's layout moves its buttons.
    const auto measure = [](const host::Node* panel) {
        MainMenuPlaces places;
        const host::Node* quit = panel != nullptr ? panel->Find("QuitGameButton") : nullptr;
        const host::Node* cont = panel != nullptr ? panel->Find("ContinuePuzzle") : nullptr;
        places.quit = quit != nullptr ? quit->localPosition : host::Vec3(0.0f);
        places.offset = (cont != nullptr ? cont->localPosition.y : 0.0f) - places.quit.y;
        return places;
    };
    mainMenuPortrait = measure(PanelVariant(panels::kMainMenu, false));
    mainMenuLandscape = measure(PanelVariant(panels::kMainMenu, true));
    ChoosePanelVariants();

    qvPanelManagerController = panelManagerControllerNode->Get<Quorvane::UI::QVPanelManagerController>();
    panelManager = &qvPanelManagerController->panelManager;
    PointCanvasControllerAtActiveButtons();

    RegisterPanels();
    panelManager->SetAsMessageBoxPanel(PanelRef(panels::kMessageBox));
    panelManager->OnTouchOrClickStartEvent.Subscribe(
        [this](QVPanelManager* s, QVClickOrTouchEventArgs& a) { OnMouseClickOrTouchEventStart(s, a); });
    panelManager->OnTouchOrClickHoldEvent.Subscribe(
        [this](QVPanelManager* s, QVClickOrTouchEventArgs& a) { OnMouseClickOrTouchEventHold(s, a); });
    panelManager->OnTouchOrClickEndEvent.Subscribe(
        [this](QVPanelManager* s, QVClickOrTouchEventArgs& a) { OnMouseClickOrTouchEventEnd(s, a); });
    panelManager->OnDoubleTouchOrClickEndEvent.Subscribe(
        [this](QVPanelManager* s, QVClickOrTouchEventArgs& a) { OnDoubleMouseClickOrTouchEventEnd(s, a); });

    LoadSavedGame();
    ForEachFeature([this](GameFeature& f) { f.OnStartUp(damagedSaveNotice); });
    DetermineVerticalOffsetForMainMenuOptions();
    ShowPanel(panels::kMainMenu);
    if (!damagedSaveNotice.empty()) {
        // The notice goes over the main menu, which is shown again so that it stays the modal panel.
        panelManager->ShowMessageBox(damagedSaveNotice);
        ShowPanel(panels::kMainMenu);
    }
    GetScene().StartRoutine(*this, [this] { return ActivityCheckRoutine(); });
    ForEachFeature([](GameFeature& f) { f.OnStarted(); });
}

void PlayerController::FitCameraToScreen()
{
    host::Camera* camera = MainCamera ? MainCamera->Get<host::Camera>() : nullptr;
    if (camera == nullptr) return;
    camera->fieldOfView = screen_fit::VerticalFovShowingAcross(camera->fieldOfView, camera->aspect, TargetHorizontalFOV);
}

void PlayerController::ChoosePanelVariants()
{
    const host::Camera* camera = MainCamera ? MainCamera->Get<host::Camera>() : nullptr;
    const float a = camera != nullptr ? camera->aspect : 0.0f;
    landscapeLayout = a >= 1.0f;
    // Every panel starts hidden in the variant for the screen's shape; one variant serves both when the
    // scene has no landscape one.
    for (const PanelRow& row : PanelTable()) {
        host::Node* portrait = PanelVariant(row.name, false);
        host::Node* landscape = PanelVariant(row.name, true);
        if (portrait == landscape) continue;
        host::Node* unused = landscapeLayout ? portrait : landscape;
        if (unused != nullptr) unused->SetActive(false);
        if (row.fit != PanelFit::StepPanel) PanelRef(row.name) = (landscapeLayout ? landscape : portrait)->Ref();
    }
    PuzzleCanvasButtons->SetActive(!landscapeLayout);
    PuzzleCanvasButtons_LS->SetActive(landscapeLayout);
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
    for (const PanelRow& row : PanelTable()) {
        if (row.commands != nullptr) {
            std::vector<PanelCommand> own = (this->*row.commands)();
            std::vector<PanelCommand>& all = panelCommands[row.name];
            all.insert(all.end(), own.begin(), own.end());
        }
        if (!row.registered || !PanelRef(row.name)) continue;
        const std::string name = row.name;
        QVPanel::StateChangedEvent::Handler state = nullptr;
        if (row.stateChanged != nullptr) {
            const auto handler = row.stateChanged;
            state = [this, handler](QVPanel* s, QVPanelStateChangeEventArgs& a) { (this->*handler)(s, a); };
        }
        panelManager->CreateAndAddPanel(
            PanelRef(row.name), row.name, row.textTag,
            [this, name](QVPanel*, QVButtonSelectEventArgs& a) { Click(name, a); }, state);
    }
}

void PlayerController::LoadSavedGame()
{
    // A damaged file never stops the start-up: the store moves it aside (kept for inspection) and falls
    // back to its backup, or reports no saved game. Either way the player is told why. A record that reads
    // but holds no game counts as damaged, so that it cannot hide a good backup.
    auto loaded =
        Quorvane::UserData::UserGameData<SerializablePuzzleGameData>::LoadGameData(FILENAME_USERDATA, HoldsAGame);
    savedGameData = loaded.record ? std::move(*loaded.record) : SerializablePuzzleGameData();
    savedFingerprint = loaded.record ? SaveFingerprint(*savedGameData) : std::string();
    damagedSaveNotice = UnreadableSaveNotice(loaded.unreadable, loaded.fromBackup);
    currentDifficulty = savedGameData->currentPuzzleDifficulty;
    lastPuzzlePlayed = savedGameData->currentPuzzle;
    // A count read from the file may already stand at the limit; it stays there.
    if (savedGameData->numberOfPlays < std::numeric_limits<int>::max()) savedGameData->numberOfPlays += 1;
}

void PlayerController::DetermineVerticalOffsetForMainMenuOptions()
{
    const host::NodeRef& menu = PanelRef(panels::kMainMenu);
    const host::Vec3 q = panelManager->GetLocalPositionForObjectInPanel(menu, "QuitGameButton");
    const host::Vec3 c = panelManager->GetLocalPositionForObjectInPanel(menu, "ContinuePuzzle");
    quitButtonLocalPosition = q;
    quitButtonLocalPositionDetermined = true;
    mainMenuVerticalOffset = c.y - q.y;
}
