// resource_location.h: where the desktop game finds its resources, installed or run from the tree it was built in.
#pragma once

#include <string>

namespace app {

// The places the resources may be, in the order they are tried.
struct ResourcePlaces {
    std::string fromEnvironment;    // $HEXALUME_RESOURCES; taken as it is when set (tests point it anywhere)
    std::string executable;         // the running binary, symbolic links resolved
    std::string installedRelative;  // the installed data folder from the binary's folder ("../share/hexalume")
    std::string workingFolder = "resources";  // a resource folder beside where the game was started
    std::string buildTree;          // the source tree's resources; empty in a build for installing
};

// The first place that holds the scene data; the working folder's when none does, so that the
// game's message names a place to look.
std::string FindResourceFolder(const ResourcePlaces& places);

// The path of the running binary (/proc/self/exe); empty where the system does not say.
std::string RunningExecutable();

}  // namespace app
