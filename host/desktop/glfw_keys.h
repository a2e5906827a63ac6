// glfw_keys.h: GLFW key codes turned into the engine's key names.
#pragma once

#include <optional>

#include "host/loop/key_bindings.h"

namespace host::desktop {

// The key with Ctrl (or Super, the Command key) and Shift as modifiers; none for a key the engine does
// not name, or when Alt is held (the window system's shortcuts).
std::optional<KeyChord> KeyChordOf(int glfwKey, int glfwMods);

}  // namespace host::desktop
