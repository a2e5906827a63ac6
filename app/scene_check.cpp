// scene_check.cpp: the nodes and components a scene must bring, checked on the scene as loaded.
#include "app/scene_check.h"

#include "cube_view/puzzle_cube_controller.h"
#include "game/player_controller.h"
#include "host/render_components.h"
#include "panel_ui/qv_panel_manager_controller.h"

namespace app {

std::string MissingGameParts(const host::Scene& scene)
{
    std::string missing;
    const auto lacks = [&missing](const char* what) { missing += (missing.empty() ? "" : ", ") + std::string(what); };
    const host::Node* camera = scene.mainCamera.Get();
    if (camera == nullptr || camera->Get<host::Camera>() == nullptr) lacks("no main camera");
    if (scene.FindComponent<PuzzleCubeController>() == nullptr) lacks("no PuzzleCubeController");
    if (const PlayerController* game = scene.FindComponent<PlayerController>()) {
        if (scene.FindComponent<Quorvane::UI::QVPanelManagerController>() == nullptr)
            lacks("no QVPanelManagerController");
        const struct {
            const char* name;
            const host::NodeRef& node;
        } references[] = {
            {"PlayerController.MainCamera", game->MainCamera},
            {"PlayerController.puzzleCube", game->puzzleCube},
            {"PlayerController.panelManagerControllerNode", game->panelManagerControllerNode},
            {"PlayerController.puzzleCanvas", game->puzzleCanvas},
            {"PlayerController.MainMenuPanel", game->MainMenuPanel},
            {"PlayerController.GameInstructionsPanel", game->GameInstructionsPanel},
            {"PlayerController.InGameMenuPanel", game->InGameMenuPanel},
            {"PlayerController.ErrorCountPanel", game->ErrorCountPanel},
            {"PlayerController.OkCancelDialogPanel", game->OkCancelDialogPanel},
            {"PlayerController.MessageBoxPanel", game->MessageBoxPanel},
            {"PlayerController.GameDifficultySelectionPanelv2", game->GameDifficultySelectionPanelv2},
            {"PlayerController.PuzzleCanvasButtons", game->PuzzleCanvasButtons},
        };
        for (const auto& r : references) {
            if (!r.node) lacks((std::string("no node for ") + r.name).c_str());
        }
    }
    return missing;
}

}  // namespace app
