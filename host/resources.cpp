// resources.cpp: resource lookup by name in one folder.
#include "host/resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace host {
namespace {
std::string& Folder()
{
    static std::string folder = [] {
        const char* env = std::getenv("HEXALUME_RESOURCES");
#ifdef __EMSCRIPTEN__
        return std::string(env ? env : "/resources");
#else
        return std::string(env ? env : "resources");
#endif
    }();
    return folder;
}

std::optional<std::string> ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

void SetResourceFolder(std::string folder) { Folder() = std::move(folder); }
const std::string& ResourceFolder() { return Folder(); }

std::optional<std::string> LoadTextResource(const std::string& name)
{
    if (name.empty() || name.find("..") != std::string::npos) return std::nullopt;
    for (const char* ext : {"", ".xml", ".json", ".txt"}) {
        if (auto text = ReadWhole(Folder() + "/" + name + ext)) return text;
    }
    return std::nullopt;
}

}  // namespace host
