// settings.cpp: the JSON form of the settings.
#include "game/settings.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "game/themes.h"

namespace {

using Json = nlohmann::ordered_json;

// Turns the settings into one JSON object and back. Reading works on a copy of the caller's
// settings: a known member found in the text overwrites its field, and the copy is moved back only
// after the last check has passed. A result of false therefore leaves the caller's settings as
// they were. ReadBool counts a missing member as success and fails only on a wrong type.
bool ReadBool(const Json& doc, const char* name, bool& out)
{
    const auto it = doc.find(name);
    if (it == doc.end()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

}  // namespace

std::string WriteGameDataText(const GameSettings& s)
{
    // The inner pairs each start with a string, which makes the library build an object instead of
    // an array.
    const Json doc{{"highlights", s.aids.highlights},
                   {"conflicts", s.aids.conflicts},
                   {"autoRemovePencilMarks", s.aids.autoRemovePencilMarks},
                   {"fixedPencilSlots", s.aids.fixedPencilSlots},
                   {"digitsLeft", s.aids.digitsLeft},
                   {"theme", s.theme},
                   {"timer", s.showTimer}};
    return doc.dump();
}

bool ReadGameDataText(const std::string& text, GameSettings& settings)
{
    try {
        const Json doc = Json::parse(text);
        if (!doc.is_object()) return false;
        GameSettings read = settings;
        if (!ReadBool(doc, "highlights", read.aids.highlights) || !ReadBool(doc, "conflicts", read.aids.conflicts) ||
            !ReadBool(doc, "autoRemovePencilMarks", read.aids.autoRemovePencilMarks) ||
            !ReadBool(doc, "fixedPencilSlots", read.aids.fixedPencilSlots) ||
            !ReadBool(doc, "digitsLeft", read.aids.digitsLeft) || !ReadBool(doc, "timer", read.showTimer))
            return false;
        if (const auto theme = doc.find("theme"); theme != doc.end()) {
            if (!theme->is_string()) return false;
            // The name stored is that of the theme found, not the text read, so an unknown name
            // does not get into the settings.
            read.theme = FindTheme(theme->get<std::string>()).name;
        }
        settings = std::move(read);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
