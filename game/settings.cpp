// settings.cpp: the table of settings and their JSON form.
#include "game/settings.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "game/aids/themes.h"

namespace {

using Json = nlohmann::ordered_json;

}  // namespace

// Built on the first call as a function-local static and shared by later calls, so the
// constructor, writer and reader below walk the same rows in the same order. The theme's row has a
// null `field`, so each of those loops tests IsTheme() before using `field` or Get().
const std::vector<SettingRow>& SettingsTable()
{
    static const std::vector<SettingRow> table = {
        {"highlights", "Highlights", "HighlightsButton", "HIGHLIGHTS",
         [](GameSettings& s) -> bool& { return s.aids.highlights; }, false},
        {"conflicts", "Show conflicts", "ConflictsButton", "CONFLICTS",
         [](GameSettings& s) -> bool& { return s.aids.conflicts; }, false},
        {"autoRemovePencilMarks", "Remove pencil marks", "AutoRemoveButton", "AUTOREMOVE",
         [](GameSettings& s) -> bool& { return s.aids.autoRemovePencilMarks; }, false},
        {"fixedPencilSlots", "Marks in fixed places", "FixedSlotsButton", "FIXEDSLOTS",
         [](GameSettings& s) -> bool& { return s.aids.fixedPencilSlots; }, false},
        {"digitsLeft", "Digits left", "DigitsLeftButton", "DIGITSLEFT",
         [](GameSettings& s) -> bool& { return s.aids.digitsLeft; }, false},
        {"givensApart", "Givens in bold", "GivensApartButton", "GIVENSAPART",
         [](GameSettings& s) -> bool& { return s.aids.givensApart; }, false},
        {"digitFirst", "Digit first", "DigitFirstButton", "DIGITFIRST",
         [](GameSettings& s) -> bool& { return s.digitFirst; }, false},
        {"digitReplacesMarks", "A digit replaces the pencil marks", "DigitReplacesMarksButton", "DIGITREPLACESMARKS",
         [](GameSettings& s) -> bool& { return s.digitReplacesMarks; }, false},
        {"theme", "Theme", "ThemeButton", "THEME", nullptr, false},
        {"timer", "Timer", "TimerButton", "TIMER", [](GameSettings& s) -> bool& { return s.showTimer; }, true},
        // Motion and size, for players who need less of the one or more of the other.
        {"reduceMotion", "Reduce motion", "ReduceMotionButton", "REDUCEMOTION",
         [](GameSettings& s) -> bool& { return s.reduceMotion; }, false,
         [](const SystemPreferences& p) { return p.reduceMotion; }},
        {"largerText", "Larger text", "LargerTextButton", "LARGERTEXT",
         [](GameSettings& s) -> bool& { return s.largerText; }, false},
    };
    return table;
}

// Runs after the member initializers, so a row's default overrides the one written in the struct:
// showTimer ends up true because its row says true. The theme has no field here and keeps its
// initializer.
GameSettings::GameSettings()
{
    for (const SettingRow& row : SettingsTable())
        if (!row.IsTheme()) row.field(*this) = row.byDefault;
}

std::string WriteGameDataText(const GameSettings& s)
{
    // An ordered_json object keeps insertion order; the plain json type would sort the members by
    // name.
    Json doc = Json::object();
    for (const SettingRow& row : SettingsTable()) {
        if (row.IsTheme()) {
            doc[row.member] = s.theme;
        } else {
            doc[row.member] = row.Get(s);
        }
    }
    return doc.dump();
}

bool ReadGameDataText(const std::string& text, GameSettings& settings)
{
    try {
        const Json doc = Json::parse(text);
        if (!doc.is_object()) return false;
        // Rows are read into a copy, so a failure part-way leaves the caller's settings alone.
        // With {"timer": false, "largerText": 1} the copy's timer is already off when the number 1
        // is refused, yet `settings` still has its old timer.
        GameSettings read = settings;
        for (const SettingRow& row : SettingsTable()) {
            const auto it = doc.find(row.member);
            if (it == doc.end()) continue;
            if (row.IsTheme()) {
                if (!it->is_string()) return false;
                // The name stored is that of the theme found, not the file's text, so an unknown
                // name isn't carried along.
                read.theme = FindTheme(it->get<std::string>()).name;
            } else {
                if (!it->is_boolean()) return false;
                row.field(read) = it->get<bool>();
            }
        }
        settings = std::move(read);
        return true;
    } catch (const std::exception&) {
        // Json::parse throws on malformed text, which ends here as a plain false.
        return false;
    }
}
