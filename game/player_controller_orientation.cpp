// player_controller_orientation.cpp: laying the screen out again when it changes size or shape (a phone
// turned, a window resized), the way start-up lays it out for that size: upright or sideways panels and
// button set, edge elements moved into the safe area, and (in the screen fit) the camera and the menus.
// Whatever the player was doing carries over: the panel on screen with its texts and shown parts, the
// modal state, the selection, the cube's orientation and every game field.
#include <functional>
#include <string>

#include "cube_view/puzzle_canvas_controller.h"
#include "cube_view/puzzle_cube_controller.h"
#include "display/safe_area_adjustment_controller.h"
#include "game/player_controller.h"
#include "host/render_components.h"
#include "host/scene.h"
#include "host/ui.h"
#include "host/ui_layout.h"

namespace {

void ForEachNode(host::Node& node, const std::function<void(host::Node&)>& visit)
{
    if (node.IsDestroyed()) return;
    visit(node);
    for (const auto& child : node.Children()) ForEachNode(*child, visit);
}

using Quorvane::UserInterface::WindowSystem::SafeAreaAdjustmentController;

// Carries what the game changes on a panel at run time over to the same-named parts of its other
// variant: which parts are shown and the texts. Positions stay as each variant lays them out.
void CopyPanelState(const host::Node& from, host::Node& to)
{
    for (const auto& child : from.Children()) {
        if (child->IsDestroyed()) continue;
        host::Node* twin = to.Find(child->Name());
        if (twin == nullptr) continue;
        twin->SetActive(child->ActiveSelf());
        if (const auto* text = child->Get<host::UIText>()) {
            if (auto* other = twin->Get<host::UIText>()) other->text = text->text;
        }
        CopyPanelState(*child, *twin);
    }
}

host::Node* FindInSubtree(host::Node& root, const std::string& name)
{
    for (const auto& child : root.Children()) {
        if (child->IsDestroyed()) continue;
        if (child->Name() == name) return child.get();
        if (host::Node* found = FindInSubtree(*child, name)) return found;
    }
    return nullptr;
}

void CopyImages(const host::Node& from, host::Node& to)
{
    if (const auto* image = from.Get<host::UIImage>()) {
        if (auto* other = to.Get<host::UIImage>()) {
            other->color = image->color;
            other->sprite = image->sprite;
        }
    }
    for (const auto& child : from.Children()) {
        if (host::Node* twin = to.Find(child->Name())) CopyImages(*child, *twin);
    }
}

// The two button sets arrange the same buttons differently (rows, or a column on each side): each button
// of one hands its look (the marks of the selected cell's digits, the pencil picture) to its namesake.
void CopyButtonLooks(host::Node& from, host::Node& to)
{
    ForEachNode(from, [&](host::Node& node) {
        if (node.Get<host::UIButton>() == nullptr) return;
        if (host::Node* twin = FindInSubtree(to, node.Name())) CopyImages(node, *twin);
    });
}

}  // namespace

void PlayerController::RememberPanelVariants()
{
    panelVariants = {
        {&PlayerController::MainMenuPanel, MainMenuPanel, MainMenuPanel_LS},
        {&PlayerController::InGameMenuPanel, InGameMenuPanel, InGameMenuPanel_LS},
        {&PlayerController::GameDifficultySelectionPanelv2, GameDifficultySelectionPanelv2,
         GameDifficultySelectionPanelv2_LS},
        {&PlayerController::GameInstructionsPanel, GameInstructionsPanel, GameInstructionsPanel_LS},
        {&PlayerController::MessageBoxPanel, MessageBoxPanel, MessageBoxPanel_LS},
        {&PlayerController::OkCancelDialogPanel, OkCancelDialogPanel, OkCancelDialogPanel_LS},
        {&PlayerController::SettingsPanel, SettingsPanel, SettingsPanel_LS},
        {&PlayerController::StatisticsPanel, StatisticsPanel, StatisticsPanel_LS},
    };
    // Measured before the main menu's layout moves its buttons.
    const auto measure = [](const host::NodeRef& panel) {
        MainMenuPlaces places;
        const host::Node* quit = panel ? panel->Find("QuitGameButton") : nullptr;
        const host::Node* cont = panel ? panel->Find("ContinuePuzzle") : nullptr;
        places.quit = quit != nullptr ? quit->localPosition : host::Vec3(0.0f);
        places.offset = (cont != nullptr ? cont->localPosition.y : 0.0f) - places.quit.y;
        const host::Node* daily = panel ? panel->Find("DailyPuzzleButton") : nullptr;
        const host::Node* title = panel ? panel->Find("MenuTitleText") : nullptr;
        const host::Node* subtitle = panel ? panel->Find("MenuSubtitleText") : nullptr;
        const host::Node* statistics = panel ? panel->Find("StatisticsButton") : nullptr;
        if (statistics != nullptr) places.statisticsFromQuit = statistics->localPosition - places.quit;
        if (daily != nullptr && title != nullptr && subtitle != nullptr) {
            places.titleAboveTopButton = title->localPosition.y - daily->localPosition.y;
            places.subtitleAboveTopButton = subtitle->localPosition.y - daily->localPosition.y;
        }
        return places;
    };
    mainMenuPortrait = measure(MainMenuPanel);
    mainMenuLandscape = measure(MainMenuPanel_LS);
    const host::Device& device = GetScene().device;
    laidOutWidth = device.width;
    laidOutHeight = device.height;
    laidOutSafeArea = device.safeArea;
    laidOutCutouts = device.cutouts;
}

void PlayerController::FollowScreenChanges()
{
    const host::Device& device = GetScene().device;
    const bool resized = device.width != laidOutWidth || device.height != laidOutHeight;
    if (!resized && device.safeArea == laidOutSafeArea && device.cutouts == laidOutCutouts) return;
    laidOutWidth = device.width;
    laidOutHeight = device.height;
    laidOutSafeArea = device.safeArea;
    laidOutCutouts = device.cutouts;
    RequestFrames(3);
    if (resized && panelManager != nullptr) panelManager->ScreenChanged();
    // The start-up rule: sideways panels from a square screen on.
    const host::Camera* camera = MainCamera ? MainCamera->Get<host::Camera>() : nullptr;
    const bool landscape = camera != nullptr && camera->aspect >= 1.0f;
    if (landscape != landscapeLayout) SwitchOrientation(landscape);
    ReadjustSafeAreas();
}

void PlayerController::SwitchOrientation(bool landscape)
{
    landscapeLayout = landscape;
    for (const PanelVariant& v : panelVariants) {
        host::NodeRef& field = this->*v.field;
        const host::NodeRef& to = landscape ? v.landscape : v.portrait;
        if (!to || field == to) continue;
        const host::NodeRef from = field;
        // The panel's record stays (its handlers, modal state and dynamic arguments); only its node changes.
        if (panelManager != nullptr) {
            if (QVPanel* record = panelManager->FindQVPanel(from)) record->scenePanel = to;
        }
        // The settings panel goes back to the panel it was opened from, in the new shape's variant.
        if (settingsReturnPanel && settingsReturnPanel == from) settingsReturnPanel = to;
        // So does a cancelled making notice.
        if (making && making->returnPanel == from) making->returnPanel = to;
        if (from) {
            CopyPanelState(*from, *to);
            to->SetActive(from->ActiveSelf());
            from->SetActive(false);
        }
        field = to;
    }
    GameDifficultySelectionPanel = GameDifficultySelectionPanelv2;
    const MainMenuPlaces& places = landscape ? mainMenuLandscape : mainMenuPortrait;
    quitButtonLocalPosition = places.quit;
    mainMenuVerticalOffset = places.offset;
    // The main menu's buttons and box are laid out as its state handler lays them out when it is shown.
    if (panelManager != nullptr && savedGameData) {
        QVPanelStateChangeEventArgs args;
        OnMainMenuPanelStateChanged(panelManager->FindQVPanel(MainMenuPanel), args);
    }
    // Panels whose contents are drawn from the game's state rather than copied: labels, chart and table.
    if (panelManager != nullptr) {
        RefreshSettingsPanel();
        RefreshStatisticsPanel();
    }

    host::Node* from = (landscape ? PuzzleCanvasButtons : PuzzleCanvasButtons_LS).Get();
    host::Node* to = (landscape ? PuzzleCanvasButtons_LS : PuzzleCanvasButtons).Get();
    if (from != nullptr && to != nullptr) {
        CopyButtonLooks(*from, *to);
        from->SetActive(false);
        to->SetActive(true);
    }
    if (puzzleCubeCtrl != nullptr) PointCanvasControllerAtActiveButtons();
}

void PlayerController::ReadjustSafeAreas()
{
    host::UpdateScreenDependents(GetScene());
    for (const auto& root : GetScene().Roots()) {
        ForEachNode(*root, [](host::Node& node) {
            for (const auto& component : node.Components()) {
                if (auto* safe = dynamic_cast<SafeAreaAdjustmentController*>(component.get())) safe->Readjust();
            }
        });
    }
}
