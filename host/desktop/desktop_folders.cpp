// desktop_folders.cpp: the desktop's place for application data, after the XDG base directory rules.
#include <cstdlib>

#include "host/storage.h"

namespace host {

std::string PlatformDataFolder(const std::string& applicationName)
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/" + applicationName;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/" + applicationName;
    return "." + applicationName;
}

}  // namespace host
