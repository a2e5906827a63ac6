// puzzle_sharing.h: what the back end tells the game about links: the address the game was opened with,
// and how a link is handed to the player ("Share").
#pragma once

#include <functional>
#include <string>

namespace sharing {

// The page address (browser) or the command-line option's text (desktop) the game was opened with; read
// once by the game at start-up. Empty: opened without a link.
void SetStartAddress(std::string address);
const std::string& StartAddress();

// Hands the link text of a puzzle ("daily=2026-12-24") to the player: the browser copies the page address
// with it to the clipboard, the desktop prints it. Returns what the player is told.
using ShareHandler = std::function<std::string(const std::string& linkText)>;
void SetShareHandler(ShareHandler handler);
// Without a handler the link is written to standard output.
std::string Share(const std::string& linkText);

}  // namespace sharing
