// player_notices.cpp: the queue of notices from the back ends, posted and taken on the game's thread.
#include "host/player_notices.h"

#include <algorithm>
#include <deque>

namespace host {
namespace {

std::deque<std::string>& Waiting()
{
    static std::deque<std::string> notices;
    return notices;
}

}  // namespace

void PostPlayerNotice(const std::string& text)
{
    auto& waiting = Waiting();
    if (std::find(waiting.begin(), waiting.end(), text) == waiting.end()) waiting.push_back(text);
}

std::optional<std::string> TakePlayerNotice()
{
    auto& waiting = Waiting();
    if (waiting.empty()) return std::nullopt;
    std::string text = std::move(waiting.front());
    waiting.pop_front();
    return text;
}

}  // namespace host
