// resource_location.cpp: the resource folder of an installed game and of one run from its build.
#include "app/resource_location.h"

#include <filesystem>
#include <system_error>

#include "host/storage.h"

namespace app {
namespace {

// Finds the resource folder by testing candidates for a scene.json, the one file that marks a
// folder as usable. FindResourceFolder only compares the places it is given, and RunningExecutable
// can supply the binary's path for them.
bool HoldsSceneData(const std::string& folder) { return !folder.empty() && host::FileExists(folder + "/scene.json"); }

}  // namespace

std::string FindResourceFolder(const ResourcePlaces& places)
{
    if (!places.fromEnvironment.empty()) return places.fromEnvironment;
    if (!places.executable.empty() && !places.installedRelative.empty()) {
        const std::filesystem::path binFolder = std::filesystem::path(places.executable).parent_path();
        // "/usr/bin/hexalume" with "../share/hexalume" gives "/usr/share/hexalume"; the ".." is
        // resolved in the text alone, without looking at the disk.
        const std::string installed = (binFolder / places.installedRelative).lexically_normal().string();
        if (HoldsSceneData(installed)) return installed;
    }
    if (HoldsSceneData(places.workingFolder)) return places.workingFolder;
    if (HoldsSceneData(places.buildTree)) return places.buildTree;
    return places.workingFolder;
}

std::string RunningExecutable()
{
    // With an error code passed in, a failed read_symlink does not throw.
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

}  // namespace app
