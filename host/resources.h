// resources.h: text resources of the application, loaded by name from the resource folder.
#pragma once

#include <optional>
#include <string>

namespace host {

// The folder that holds the resources. Defaults to $HEXALUME_RESOURCES, else "resources" under the
// working directory; the browser back end points it at its preloaded files.
void SetResourceFolder(std::string folder);
const std::string& ResourceFolder();

// The whole text of resource `name` (the file name with or without its extension); none if missing.
std::optional<std::string> LoadTextResource(const std::string& name);

// A resource that arrives after start (the browser downloads large ones in the background): until its
// file exists, ResourcePending tells a caller that a missing resource is on its way, not lost.
void ExpectResource(const std::string& name, bool expected = true);
bool ResourcePending(const std::string& name);

}  // namespace host
