// settings.h: the player's settings (play aids, timer and theme), their table and their file form; the file
// lives beside the saved game and goes through the same crash-safe store.
#pragma once

#include <string>
#include <vector>

#include "cube_view/play_aids.h"

struct GameSettings {
    GameSettings();
    PlayAidSettings aids;
    std::string theme = "light";  // "light", "dark" or "contrast"
    bool showTimer = true;        // the play time under the title
    bool digitFirst = false;      // a digit button picks the digit, then each tapped cell takes it
    bool digitReplacesMarks = false;  // a final digit on a cell holding it as a pencil mark enters it
    bool reduceMotion = false;    // the cube's own turns end at once (the system may ask for it as well)
    bool largerText = false;      // the screen's texts and the cube's digits drawn larger where they fit
    friend bool operator==(const GameSettings&, const GameSettings&) = default;
};

// What the system asks for on its own, where a setting can follow it (the browser's reduced-motion wish).
struct SystemPreferences {
    bool reduceMotion = false;
};

// One setting: its member in settings.json, the settings panel's caption, button and command word, and
// either an on/off field with its default or (no field) the theme, which the button steps through. An
// on/off setting the system may also turn on has `bySystem`: it is in force when either says so.
struct SettingRow {
    const char* member;
    const char* caption;  // the label reads "<caption>: On", "<caption>: Off" or "<caption>: <theme>"
    const char* button;
    const char* word;
    bool& (*field)(GameSettings&);
    bool byDefault;
    bool (*bySystem)(const SystemPreferences&) = nullptr;
    bool IsTheme() const { return field == nullptr; }
    bool Get(const GameSettings& s) const { return field(const_cast<GameSettings&>(s)); }
    bool OnBySystem(const SystemPreferences& p) const { return bySystem != nullptr && bySystem(p); }
};

// In the order of the file's members.
const std::vector<SettingRow>& SettingsTable();

// One compact JSON object with the table's members in its order.
std::string WriteGameDataText(const GameSettings& settings);
// Members this game does not know are ignored, missing ones keep their defaults, a theme it does not know
// reads as the light one. False when the text is not a JSON object or a known member has the wrong type.
bool ReadGameDataText(const std::string& text, GameSettings& settings);
