// web_page.h: what the game tells the page around the canvas: started, failed, quit.
#pragma once

#include <string>

namespace host::web {

// The first frame is on the canvas: the page takes its loading indicator away.
void ShowStarted();
// The game cannot run: the page shows `message` in place of the canvas.
void ShowError(const std::string& message);
// The player quit: a page cannot close its own tab, so it says that it may be closed and offers to
// play again.
void ShowQuit();

}  // namespace host::web
