// web_tab_owner.h: which of the page's open tabs owns the saved game, and handing it from one to another.
#pragma once

#include <functional>
#include <string>

namespace host::web {

// Claims the saved game kept under `name` for this tab with a Web Lock held while the page lives. A tab
// that finds it held by another tab waits and says so on the page, with a "Play here" button; pressing it
// asks the owning tab (over a BroadcastChannel) to save and let go, and this tab then takes the lock.
// The tab that let go says that the game is open in another tab now. `owned` runs once this tab owns the
// saved game (at once where the browser has no Web Locks). The storage (web_storage.cpp) gives the
// owner's script the part it plays in a hand-over: saving, the last write-back, stopping.
void ClaimSavedGame(const std::string& name, std::function<void()> owned);

}  // namespace host::web
