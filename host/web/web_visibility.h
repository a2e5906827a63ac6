// web_visibility.h: the page being hidden (another tab, the home screen, a locked phone) and shown again.
#pragma once

#include <functional>

namespace host::web {

// Calls `changed(false)` when the page is hidden and `changed(true)` when it is visible again.
void WatchVisibility(std::function<void(bool visible)> changed);

}  // namespace host::web
