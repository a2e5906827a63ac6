// register_components.cpp: gathers the component types of all game layers, and the game controller's own.
#include "game/register_components.h"

#include "cube_view/register_components.h"
#include "display/register_components.h"
#include "game/player_controller.h"
#include "panel_ui/register_components.h"

namespace {

// Describes PlayerController to the host's component registry and gathers the component types of
// the other layers beside it. The description has two halves: a visitor callback that passes the
// controller's members one by one under text names, and a set of named methods, each a small
// lambda that calls the matching handler. RegisterGameComponents is the way in and passes one
// registry by reference through all the groups.
void RegisterPlayerController(host::ComponentRegistry& r)
{
    using P = PlayerController;
    // The name strings stand apart from the C++ identifiers: renaming a member leaves its string
    // as it was, and a member added to the controller is not visited until it has a line here.
    // `type` must stay a reference, because the Method calls below are made on the object Add
    // returned and a copy would take them instead.
    host::ComponentType& type = r.Add<P>("PlayerController", [](P& c, host::FieldVisitor& f) {
        f.Field("MainCamera", c.MainCamera);
        f.Field("RotationAngleStep", c.RotationAngleStep);
        f.Field("puzzleCube", c.puzzleCube);
        f.Field("MainMenuPanel", c.MainMenuPanel);
        // Members ending in _LS are fields of their own, so each needs its own line and its own
        // name beside the member it resembles.
        f.Field("MainMenuPanel_LS", c.MainMenuPanel_LS);
        f.Field("GameInstructionsPanel", c.GameInstructionsPanel);
        f.Field("GameInstructionsPanel_LS", c.GameInstructionsPanel_LS);
        f.Field("InGameMenuPanel", c.InGameMenuPanel);
        f.Field("InGameMenuPanel_LS", c.InGameMenuPanel_LS);
        f.Field("ErrorCountPanel", c.ErrorCountPanel);
        f.Field("OkCancelDialogPanel", c.OkCancelDialogPanel);
        f.Field("OkCancelDialogPanel_LS", c.OkCancelDialogPanel_LS);
        f.Field("MessageBoxPanel", c.MessageBoxPanel);
        f.Field("MessageBoxPanel_LS", c.MessageBoxPanel_LS);
        f.Field("GameDifficultySelectionPanelv2", c.GameDifficultySelectionPanelv2);
        f.Field("GameDifficultySelectionPanelv2_LS", c.GameDifficultySelectionPanelv2_LS);
        f.Field("PuzzleCanvasButtons", c.PuzzleCanvasButtons);
        f.Field("PuzzleCanvasButtons_LS", c.PuzzleCanvasButtons_LS);
        f.Field("panelManagerControllerNode", c.panelManagerControllerNode);
        f.Field("puzzleCanvas", c.puzzleCanvas);
        f.Field("SettingsPanel", c.SettingsPanel);
        f.Field("SettingsPanel_LS", c.SettingsPanel_LS);
        f.Field("StepPanel", c.StepPanel);
        f.Field("StepPanel_LS", c.StepPanel_LS);
        f.Field("AutoRotationSpeed", c.AutoRotationSpeed);
        f.Field("ActivityTimeOutSeconds", c.ActivityTimeOutSeconds);
        f.Field("StatisticsPanel", c.StatisticsPanel);
        f.Field("StatisticsPanel_LS", c.StatisticsPanel_LS);
    });
    // The canvas buttons' click targets; the digit-one button hands over its node, which is ignored.
    type.Method<P>("OnMenuPressed", [](P& c, const std::string&) { c.OnMenuPressed(); });
    // The string parameter is left unnamed in these lambdas, so whatever argument a call carries
    // has no effect on the handler.
    type.Method<P>("OnTogglePencilMode", [](P& c, const std::string&) { c.OnTogglePencilMode(); });
    // Unlike its neighbours this handler takes a parameter. The lambda receives only a string and
    // has no node to give, so a default-built NodeRef fills the place.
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
    type.Method<P>("OnUndoPressed", [](P& c, const std::string&) { c.OnUndoPressed(); });
    type.Method<P>("OnRedoPressed", [](P& c, const std::string&) { c.OnRedoPressed(); });
    type.Method<P>("OnExplainStepPressed", [](P& c, const std::string&) { c.OnExplainStepPressed(); });
    type.Method<P>("OnStepNextPressed", [](P& c, const std::string&) { c.OnStepNextPressed(); });
    type.Method<P>("OnStepClosePressed", [](P& c, const std::string&) { c.OnStepClosePressed(); });
    type.Method<P>("OnStepMistakesPressed", [](P& c, const std::string&) { c.OnStepMistakesPressed(); });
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
