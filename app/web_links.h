// web_links.h: the browser's side of links and made puzzles: the page address the game opens with, the
// clipboard for "Share", and a Web Worker that makes puzzles while the page keeps drawing.
#pragma once

namespace app {

// Call once before the game loads.
void InstallWebPuzzleServices();

}  // namespace app
