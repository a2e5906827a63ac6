// key_bindings.cpp: key names and the lookup of a key's binding.
#include "host/loop/key_bindings.h"

#include <stdexcept>

namespace host {

// Checks key names, converts chords to and from text, and finds the binding for a pressed key. The
// binding builders parse their key text through the same parser as scripted keys, so both accept
// the same spellings, and names are case-sensitive.
bool IsKeyName(const std::string& name)
{
    if (name.size() == 1) return (name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9');
    for (const char* n : {"Backspace", "Delete", "Enter", "Escape", "Space", "Tab", "ArrowLeft", "ArrowRight", "ArrowUp",
                          "ArrowDown", "PageUp", "PageDown", "Plus", "Minus"}) {
        if (name == n) return true;
    }
    return false;
}

std::optional<KeyChord> ParseKeyChord(const std::string& text)
{
    KeyChord chord;
    std::string rest = text;
    // Each pass strips one modifier: "Ctrl+Shift+Z" becomes "Shift+Z", then "Z". A plus at the
    // very end is no separator, so "Ctrl+" stays whole and fails the name check, as does empty
    // text.
    for (size_t plus; (plus = rest.find('+')) != std::string::npos && plus + 1 < rest.size();) {
        const std::string modifier = rest.substr(0, plus);
        if (modifier == "Ctrl") {
            chord.modifiers |= kCtrl;
        } else if (modifier == "Shift") {
            chord.modifiers |= kShift;
        } else {
            return std::nullopt;
        }
        rest = rest.substr(plus + 1);
    }
    if (!IsKeyName(rest)) return std::nullopt;
    chord.name = rest;
    return chord;
}

std::string ToString(const KeyChord& key)
{
    std::string text;
    // The order is fixed, so "Shift+Ctrl+A" comes back as "Ctrl+Shift+A".
    if (key.modifiers & kCtrl) text += "Ctrl+";
    if (key.modifiers & kShift) text += "Shift+";
    return text + key.name;
}

namespace {
KeyChord Chord(const std::string& key)
{
    const auto chord = ParseKeyChord(key);
    // A misspelt key fails when the binding is built instead of leaving one that never matches.
    if (!chord) throw std::invalid_argument("not a key: " + key);
    return *chord;
}
}  // namespace

KeyBinding PressBinding(const std::string& key, const std::string& buttonTarget)
{
    return {Chord(key), buttonTarget, {}, 0};
}

KeyBinding AxisBinding(const std::string& key, const std::string& axis, float direction)
{
    return {Chord(key), {}, axis, direction};
}

KeyBinding ReadBinding(const std::string& key) { return {Chord(key), {}, {}, 0}; }

const KeyBinding* FindBinding(const KeyBindings& bindings, const KeyChord& key)
{
    // The exact pass covers the whole list first, so an exact match wins wherever it stands.
    // Ctrl+Shift+Z is tried as 3, then as 1, which is Ctrl+Z. Among equal chords the earliest
    // wins.
    for (unsigned modifiers : {key.modifiers, key.modifiers & ~unsigned(kShift)}) {
        for (const KeyBinding& b : bindings) {
            if (b.key.name == key.name && b.key.modifiers == modifiers) return &b;
        }
    }
    return nullptr;
}

}  // namespace host
