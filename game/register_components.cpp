// register_components.cpp: gathers the component types of all game layers, and the game controller's own.
#include "game/register_components.h"

#include "cube_view/register_components.h"
#include "display/register_components.h"
#include "game/game_features.h"
#include "game/panel_table.h"
#include "game/player_controller.h"
#include "panel_ui/register_components.h"

namespace {

// Every canvas button asks for frames before it acts, as a panel's handler does: the press is activity
// for the idle check, and what it changes is drawn at full rate.
template <void (PlayerController::*press)()>
void Pressed(PlayerController& c, const std::string&)
{
    c.OnCanvasButtonPressed();
    (c.*press)();
}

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
    type.Method<P>("OnMenuPressed", Pressed<&P::OnMenuPressed>);
    type.Method<P>("OnTogglePencilMode", Pressed<&P::OnTogglePencilMode>);
    type.Method<P>("OnNumber1Pressed", [](P& c, const std::string&) {
        c.OnCanvasButtonPressed();
        c.OnNumber1Pressed(host::NodeRef());
    });
    type.Method<P>("OnNumber2Pressed", Pressed<&P::OnNumber2Pressed>);
    type.Method<P>("OnNumber3Pressed", Pressed<&P::OnNumber3Pressed>);
    type.Method<P>("OnNumber4Pressed", Pressed<&P::OnNumber4Pressed>);
    type.Method<P>("OnNumber5Pressed", Pressed<&P::OnNumber5Pressed>);
    type.Method<P>("OnNumber6Pressed", Pressed<&P::OnNumber6Pressed>);
    type.Method<P>("OnNumber7Pressed", Pressed<&P::OnNumber7Pressed>);
    type.Method<P>("OnNumber8Pressed", Pressed<&P::OnNumber8Pressed>);
    type.Method<P>("OnNumber9Pressed", Pressed<&P::OnNumber9Pressed>);
    type.Method<P>("OnNumberXPressed", Pressed<&P::OnNumberXPressed>);
    RegisterFeatureButtons(type);
}

}  // namespace

void RegisterGameComponents(host::ComponentRegistry& registry)
{
    RegisterDisplayComponents(registry);
    RegisterCubeViewComponents(registry);
    RegisterPanelUiComponents(registry);
    // This function is local to the file, so no other file can call it; without this line the
    // controller's description would go unused.
    RegisterPlayerController(registry);
}
