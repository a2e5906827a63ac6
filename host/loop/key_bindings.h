// key_bindings.h: keys by name, with their modifiers, bound to what they do in the game.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

// Key names are the same in every back end: "A".."Z" and "0".."9" (letters by their place on the
// keyboard, digits by the character typed), "Backspace", "Delete", "Enter", "Escape", "Space", "Tab",
// "ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "PageUp", "PageDown", "Plus" (the +/= key and the
// keypad's +), "Minus" (the -/_ key and the keypad's -). Each back end turns its own key codes into these.
bool IsKeyName(const std::string& name);

enum KeyModifier : unsigned {
    kNoModifier = 0,
    kCtrl = 1,   // Control, or Command on a Mac keyboard
    kShift = 2,
};

struct KeyChord {
    std::string name;
    unsigned modifiers = kNoModifier;
    bool operator==(const KeyChord&) const = default;
};

// "Ctrl+Shift+Z" <-> {"Z", kCtrl | kShift}. Parsing gives none for an unknown key or modifier.
std::optional<KeyChord> ParseKeyChord(const std::string& text);
std::string ToString(const KeyChord& key);

struct KeyBinding {
    KeyChord key;
    // A press clicks the on-screen button whose click target is `button` ("Type.Method"), when one is
    // shown and not covered; nothing happens when the game shows none.
    std::string button;
    // While held, the key adds `direction` to the input axis `axis` ("Horizontal", "Vertical").
    std::string axis;
    float direction = 0;
};

KeyBinding PressBinding(const std::string& key, const std::string& buttonTarget);
KeyBinding AxisBinding(const std::string& key, const std::string& axis, float direction);
// A key the game reads itself from the frame's key presses (InputState::keysPressed).
KeyBinding ReadBinding(const std::string& key);

using KeyBindings = std::vector<KeyBinding>;

// The binding a key press reaches: the one with exactly its modifiers, else (Shift being part of typing
// some characters) the one without Shift. Null when the key is not bound.
const KeyBinding* FindBinding(const KeyBindings& bindings, const KeyChord& key);

}  // namespace host
