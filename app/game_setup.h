// game_setup.h: what the game hands down to the loop in every back end: its component types and its keys.
#pragma once

#include <string>

#include "host/loop/game_app.h"

namespace app {

// The application's name where the platform files its data.
inline constexpr const char* kApplicationFolder = "hexalume";

// The game's component types (the host's own are added by the loop).
host::ComponentRegistry GameComponents();

// The one table of what the keys do. Back ends only turn their key codes into key names.
const host::KeyBindings& GameKeyBindings();

// Loads the scene data into `game` with the game's components and keys; false with the reason in `error`,
// also when the data loads but lacks what the game needs (see MissingGameParts).
bool LoadGame(host::GameApp& game, const std::string& sceneJson, std::string& error);
// The same in steps: the load goes on with game.ContinueLoad.
void StartLoadingGame(host::GameApp& game, std::string sceneJson);

// The scene data file: `scene.json` of the resource folder.
std::string SceneDataPath();

}  // namespace app
