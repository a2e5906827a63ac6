// player_notices.h: what a back end must tell the player (its storage cannot keep the game, say), held
// until the game can show it in its message box.
#pragma once

#include <optional>
#include <string>

namespace host {

// Queues `text` for the player; a text already waiting is not queued twice.
void PostPlayerNotice(const std::string& text);

// The oldest notice not yet shown, taken off the queue; none when nothing waits.
std::optional<std::string> TakePlayerNotice();

}  // namespace host
