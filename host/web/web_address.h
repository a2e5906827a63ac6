// web_address.h: the page's own address, read and rewritten, and the clipboard.
#pragma once

#include <string>

namespace host::web {

// The whole address of the page (location.href), as the browser gives it.
std::string PageAddress();
// The address without its '#' part, for links to other puzzles on this page.
std::string PageAddressWithoutFragment();
// Puts `fragment` (without '#') into the address bar without loading anything.
void ReplaceFragment(const std::string& fragment);
// Starts copying `text` to the clipboard; false when the page has no clipboard to write to.
bool CopyToClipboard(const std::string& text);

}  // namespace host::web
