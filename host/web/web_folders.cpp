// web_folders.cpp: the browser's folders: the data folder that web_storage keeps in IndexedDB, and the
// preloaded resources.
#include "host/web/web_folders.h"

#include "host/resources.h"
#include "host/storage.h"

namespace host {

// One application per page origin: the folder needs no name of its own.
std::string PlatformDataFolder(const std::string&) { return "/userdata"; }

}  // namespace host

namespace host::web {

void UsePreloadedResources() { SetResourceFolder("/resources"); }

}  // namespace host::web
