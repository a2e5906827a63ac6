// register_components.cpp: gathers the component types of all game layers, and the game controller's own.
#include "game/register_components.h"

#include "cube_view/register_components.h"
#include "display/register_components.h"
#include "game/game_features.h"
#include "game/panel_table.h"
#include "game/player_controller.h"
#include "panel_ui/register_components.h"

namespace {

void RegisterPlayerController(host::ComponentRegistry& r)
{
    using P = PlayerController;
    host::ComponentType& type = r.Add<P>("PlayerController", [](P& c, host::FieldVisitor& f) {
        f.Field("MainCamera", c.MainCamera);
        f.Field("RotationAngleStep", c.RotationAngleStep);
        f.Field("puzzleCube", c.puzzleCube);
        f.Field("PuzzleCanvasButtons", c.PuzzleCanvasButtons);
        f.Field("PuzzleCanvasButtons_LS", c.PuzzleCanvasButtons_LS);
        f.Field("panelManagerControllerNode", c.panelManagerControllerNode);
        f.Field("puzzleCanvas", c.puzzleCanvas);
        f.Field("AutoRotationSpeed", c.AutoRotationSpeed);
        f.Field("ActivityTimeOutSeconds", c.ActivityTimeOutSeconds);
        // Both variants of every panel, as the panel table names them.
        for (const PanelRow& row : PanelTable()) {
            for (const char* setting : {row.portrait, row.landscape})
                if (setting != nullptr) f.Field(setting, c.panelSettings[setting]);
        }
    });
    // The canvas buttons' click targets; the digit-one button hands over its node, which is ignored.
    type.Method<P>("OnMenuPressed", [](P& c, const std::string&) { c.OnMenuPressed(); });
    type.Method<P>("OnTogglePencilMode", [](P& c, const std::string&) { c.OnTogglePencilMode(); });
    type.Method<P>("OnNumber1Pressed", [](P& c, const std::string&) { c.OnNumber1Pressed(host::NodeRef()); });
    type.Method<P>("OnNumber2Pressed", [](P& c, const std::string&) { c.OnNumber2Pressed(); });
    type.Method<P>("OnNumber3Pressed", [](P& c, const std::string&) { c.OnNumber3Pressed(); });
    type.Method<P>("OnNumber4Pressed", [](P& c, const std::string&) { c.OnNumber4Pressed(); });
    type.Method<P>("OnNumber5Pressed", [](P& c, const std::string&) { c.OnNumber5Pressed(); });
    type.Method<P>("OnNumber6Pressed", [](P& c, const std::string&) { c.OnNumber6Pressed(); });
    type.Method<P>("OnNumber7Pressed", [](P& c, const std::string&) { c.OnNumber7Pressed(); });
    type.Method<P>("OnNumber8Pressed", [](P& c, const std::string&) { c.OnNumber8Pressed(); });
    type.Method<P>("OnNumber9Pressed", [](P& c, const std::string&) { c.OnNumber9Pressed(); });
    type.Method<P>("OnNumberXPressed", [](P& c, const std::string&) { c.OnNumberXPressed(); });
    RegisterFeatureButtons(type);
}

}  // namespace

void RegisterGameComponents(host::ComponentRegistry& registry)
{
    RegisterDisplayComponents(registry);
    RegisterCubeViewComponents(registry);
    RegisterPanelUiComponents(registry);
    RegisterPlayerController(registry);
}
