// game_setup.cpp: the game's components and key table.
#include "app/game_setup.h"

#include "app/scene_check.h"
#include "game/register_components.h"
#include "records/json_nesting.h"
#include "host/resources.h"

namespace app {

host::ComponentRegistry GameComponents()
{
    host::ComponentRegistry registry;
    RegisterGameComponents(registry);
    return registry;
}

const host::KeyBindings& GameKeyBindings()
{
    static const host::KeyBindings bindings = [] {
        using host::AxisBinding;
        using host::PressBinding;
        host::KeyBindings b;
        // Digits, clear and pencil act on press like their on-screen buttons.
        for (int d = 1; d <= 9; ++d)
            b.push_back(PressBinding(std::to_string(d), "PlayerController.OnNumber" + std::to_string(d) + "Pressed"));
        b.push_back(PressBinding("Backspace", "PlayerController.OnNumberXPressed"));
        b.push_back(PressBinding("Delete", "PlayerController.OnNumberXPressed"));
        b.push_back(PressBinding("P", "PlayerController.OnTogglePencilMode"));
        b.push_back(PressBinding("Ctrl+Z", "PlayerController.OnUndoPressed"));
        b.push_back(PressBinding("Ctrl+Shift+Z", "PlayerController.OnRedoPressed"));
        b.push_back(PressBinding("Ctrl+Y", "PlayerController.OnRedoPressed"));
        // E explains the next step and then, like the explain button, takes it on a stage with each press.
        b.push_back(PressBinding("E", "PlayerController.OnExplainStepPressed"));
        // F turns the selected cell's face to the player and zooms in on it, and back, as the face button.
        b.push_back(PressBinding("F", "PlayerController.OnFaceViewPressed"));
        // The arrows, and W, A, S, D under the same fingers, turn the cube while held.
        b.push_back(AxisBinding("ArrowLeft", "Horizontal", -1));
        b.push_back(AxisBinding("A", "Horizontal", -1));
        b.push_back(AxisBinding("ArrowRight", "Horizontal", 1));
        b.push_back(AxisBinding("D", "Horizontal", 1));
        b.push_back(AxisBinding("ArrowUp", "Vertical", 1));
        b.push_back(AxisBinding("W", "Vertical", 1));
        b.push_back(AxisBinding("ArrowDown", "Vertical", -1));
        b.push_back(AxisBinding("S", "Vertical", -1));
        // Read by the game itself: zoom, and the puzzle chooser's big steps and start.
        b.push_back(host::ReadBinding("Plus"));
        b.push_back(host::ReadBinding("Minus"));
        b.push_back(host::ReadBinding("PageUp"));
        b.push_back(host::ReadBinding("PageDown"));
        b.push_back(host::ReadBinding("Enter"));
        b.push_back(host::ReadBinding("0"));
        // Shift and an arrow move the selection a cell; Escape closes the open panel.
        for (const char* arrow : {"ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown"})
            b.push_back(host::ReadBinding(std::string("Shift+") + arrow));
        b.push_back(host::ReadBinding("Escape"));
        // Tab and Shift+Tab move the keyboard's focus through the buttons and the cube; Enter or Space presses.
        b.push_back(host::ReadBinding("Tab"));
        b.push_back(host::ReadBinding("Shift+Tab"));
        b.push_back(host::ReadBinding("Space"));
        // C fills every empty cell with its candidates, as the game menu's entry.
        b.push_back(host::ReadBinding("C"));
        return b;
    }();
    return bindings;
}

bool LoadGame(host::GameApp& game, const std::string& sceneJson, std::string& error)
{
    game.SetKeyBindings(GameKeyBindings());
    if (!json_member::JsonNestingWithin(sceneJson, kMaxSceneNesting)) {
        error = "nested more than " + std::to_string(kMaxSceneNesting) + " levels deep";
        return false;
    }
    const host::SceneLoadResult result = game.Load(sceneJson, GameComponents());
    if (!result.ok) {
        error = result.error;
        return false;
    }
    // Data that loads but leaves out what the game is made of would open an empty or broken window.
    const std::string missing = MissingGameParts(game.GetScene());
    if (!missing.empty()) error = "not a scene of the game: " + missing;
    return missing.empty();
}

void StartLoadingGame(host::GameApp& game, std::string sceneJson)
{
    game.SetKeyBindings(GameKeyBindings());
    game.StartLoad(std::move(sceneJson), GameComponents());
}

std::string SceneDataPath() { return host::ResourceFolder() + "/scene.json"; }

}  // namespace app
