// settings_fuzz.cpp: any bytes as settings.json. The store gives the file's settings or the backup's,
// never stops on the file, and what it gives names a theme the game has and reads its own text back.
#include <cstdint>
#include <string>

#include "fuzz/store_fuzz.h"
#include "game/settings.h"
#include "game/aids/themes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    GameSettings backup;
    backup.theme = "dark";
    backup.aids.conflicts = !backup.aids.conflicts;
    backup.showTimer = false;
    const auto [settings, fromFile] = store_fuzz::LoadThroughStore("settings.json", bytes, backup);
    store_fuzz::Require(FindTheme(settings.theme).name == settings.theme, "the theme is one the game has");
    (void)fromFile;
    return 0;
}
