// resources.cpp: resource lookup by name in one folder.
#include "host/resources.h"

#include <cstdlib>
#include <cstdio>
#include <set>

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

// One read of the whole file: a stream copy goes character by character, which is slow in the browser.
std::optional<std::string> ReadWhole(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    std::string text;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        if (size > 0) text.resize(size_t(size));
        std::rewind(file);
    }
    const size_t read = text.empty() ? 0 : std::fread(text.data(), 1, text.size(), file);
    const bool failed = std::ferror(file) != 0 || read != text.size();
    std::fclose(file);
    if (failed) return std::nullopt;
    return text;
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
    for (const char* ext : {"", ".xml", ".json", ".txt"}) {
        if (auto text = ReadWhole(Folder() + "/" + name + ext)) return text;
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
    return Expected().count(name) > 0 && !LoadTextResource(name).has_value();
}

}  // namespace host
