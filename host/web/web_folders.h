// web_folders.h: where the browser build finds its resources.
#pragma once

namespace host::web {

// The resources preloaded with the module are mounted at "/resources".
void UsePreloadedResources();

}  // namespace host::web
