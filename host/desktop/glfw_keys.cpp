// glfw_keys.cpp: every key the engine names, by its place on the keyboard as GLFW reports it.
#include "host/desktop/glfw_keys.h"

#include <GLFW/glfw3.h>

namespace host::desktop {
namespace {

// Gives the engine's name for a key, or an empty string when it has none, which KeyChordOf turns
// into no chord.
std::string NameOf(int key)
{
    // GLFW numbers the letters in a row, so the offset from A picks the character: GLFW_KEY_C is A
    // plus 2 and gives "C".
    if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) return std::string(1, char('A' + (key - GLFW_KEY_A)));
    if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9) return std::string(1, char('0' + (key - GLFW_KEY_0)));
    // Keypad digits get the names of the digit row, so one binding serves both.
    if (key >= GLFW_KEY_KP_0 && key <= GLFW_KEY_KP_9) return std::string(1, char('0' + (key - GLFW_KEY_KP_0)));
    switch (key) {
    case GLFW_KEY_BACKSPACE: return "Backspace";
    case GLFW_KEY_DELETE: return "Delete";
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER: return "Enter";
    case GLFW_KEY_ESCAPE: return "Escape";
    case GLFW_KEY_SPACE: return "Space";
    case GLFW_KEY_TAB: return "Tab";
    case GLFW_KEY_LEFT: return "ArrowLeft";
    case GLFW_KEY_RIGHT: return "ArrowRight";
    case GLFW_KEY_UP: return "ArrowUp";
    case GLFW_KEY_DOWN: return "ArrowDown";
    case GLFW_KEY_PAGE_UP: return "PageUp";
    case GLFW_KEY_PAGE_DOWN: return "PageDown";
    // The equals key is Plus with or without Shift; Shift still ends up in the chord's modifiers,
    // so typing a plus sign on a US layout gives Plus with kShift.
    case GLFW_KEY_EQUAL:
    case GLFW_KEY_KP_ADD: return "Plus";
    case GLFW_KEY_MINUS:
    case GLFW_KEY_KP_SUBTRACT: return "Minus";
    default: return {};
    }
}

}  // namespace

std::optional<KeyChord> KeyChordOf(int glfwKey, int glfwMods)
{
    if (glfwMods & GLFW_MOD_ALT) return std::nullopt;
    std::string name = NameOf(glfwKey);
    if (name.empty()) return std::nullopt;
    unsigned modifiers = kNoModifier;
    if (glfwMods & (GLFW_MOD_CONTROL | GLFW_MOD_SUPER)) modifiers |= kCtrl;
    if (glfwMods & GLFW_MOD_SHIFT) modifiers |= kShift;
    return KeyChord{std::move(name), modifiers};
}

}  // namespace host::desktop
