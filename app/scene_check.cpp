// scene_check.cpp: the nodes and components a scene must bring, checked on the scene as loaded.
#include "app/scene_check.h"

#include "cube_view/puzzle_cube_controller.h"
#include "game/panel_table.h"
#include "game/player_controller.h"
#include "host/render_components.h"
#include "panel_ui/qv_panel_manager_controller.h"

namespace app {

// Builds a comma-separated list of what the loaded scene lacks. The camera and the cube are looked
// for in any scene; the other checks run only when a PlayerController is found, whose node
// references and panel settings are then tested one by one. Nothing stops at the first gap, so a
// single message names them all.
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
        // Only the first pair spells out its type, which the others take; its reference member
        // binds to the controller's own field, so no NodeRef is copied.
        for (const auto& r : {std::pair<const char*, const host::NodeRef&>{"MainCamera", game->MainCamera},
                              {"puzzleCube", game->puzzleCube},
                              {"panelManagerControllerNode", game->panelManagerControllerNode},
                              {"puzzleCanvas", game->puzzleCanvas},
                              {"PuzzleCanvasButtons", game->PuzzleCanvasButtons}}) {
            if (!r.second) lacks((std::string("no node for PlayerController.") + r.first).c_str());
        }
        // Every panel of the table, in each shape it has.
        for (const PanelRow& row : PanelTable()) {
            for (const char* setting : {row.portrait, row.landscape}) {
                if (setting == nullptr) continue;
                // A setting with no entry and an entry whose reference is empty are reported
                // alike; find leaves the map as it is.
                const auto it = game->panelSettings.find(setting);
                if (it == game->panelSettings.end() || !it->second)
                    lacks((std::string("no node for PlayerController.") + setting).c_str());
            }
        }
    }
    return missing;
}

}  // namespace app
