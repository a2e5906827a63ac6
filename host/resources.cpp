// resources.cpp: resource lookup by name in one folder.
#include "host/resources.h"

#include <cstdlib>
#include <set>

#include "host/storage.h"

namespace host {
namespace {
// Finds text resources by name in one process-wide folder and tracks which names are still
// expected to arrive. The folder is read from the environment on first use, with an empty variable
// counting as unset, and can be replaced later.
std::string& Folder()
{
    static std::string folder = [] {
        const char* env = std::getenv("HEXALUME_RESOURCES");
        return std::string(env != nullptr && *env != '\0' ? env : "resources");
    }();
    return folder;
}

std::set<std::string>& Expected()
{
    static std::set<std::string> names;
    return names;
}
}  // namespace

void SetResourceFolder(std::string folder) { Folder() = std::move(folder); }
const std::string& ResourceFolder() { return Folder(); }

std::optional<std::string> LoadTextResource(const std::string& name)
{
    if (name.empty() || name.find("..") != std::string::npos) return std::nullopt;
    // The bare name is tried first, so an exact file wins over one with an added extension.
    for (const char* ext : {"", ".xml", ".json", ".txt"}) {
        if (auto text = ReadTextFile(Folder() + "/" + name + ext)) return text;
    }
    return std::nullopt;
}

void ExpectResource(const std::string& name, bool expected)
{
    if (expected) {
        Expected().insert(name);
    } else {
        Expected().erase(name);
    }
}

bool ResourcePending(const std::string& name)
{
    // Turns false once the file can be read, even if the name is still expected.
    return Expected().count(name) > 0 && !LoadTextResource(name).has_value();
}

}  // namespace host
