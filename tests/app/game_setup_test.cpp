// game_setup_test.cpp: the game's key table, as the loop looks its keys up.
#include <gtest/gtest.h>

#include <string>

#include "app/game_setup.h"
#include "host/loop/key_bindings.h"

namespace {

// Looks up chords written as text in the game's key table and compares the name of the bound
// button, modifiers included: Ctrl+Z finds undo, while Z alone finds nothing.
TEST(KeyChords, TheGameTableTellsUndoFromRedo)
{
    const host::KeyBindings& table = app::GameKeyBindings();
    struct Case {
        const char* key;
        const char* button;  // "" for an unbound key
    };
    const Case cases[] = {
        {"Ctrl+Z", "PlayerController.OnUndoPressed"},       {"Ctrl+Shift+Z", "PlayerController.OnRedoPressed"},
        {"Ctrl+Y", "PlayerController.OnRedoPressed"},       {"Z", ""},
        {"Ctrl+P", ""},                                      {"Shift+P", "PlayerController.OnTogglePencilMode"},
        {"9", "PlayerController.OnNumber9Pressed"},         {"0", ""},
        {"E", "PlayerController.OnExplainStepPressed"},     {"Ctrl+E", ""},
    };
    for (const Case& c : cases) {
        // The parsed chord is dereferenced directly, so a key added above must be one
        // ParseKeyChord accepts. An unbound chord gives null, shown as the empty name.
        const host::KeyBinding* b = host::FindBinding(table, *host::ParseKeyChord(c.key));
        EXPECT_EQ(b ? b->button : std::string(), c.button) << c.key;
    }
}

}  // namespace
