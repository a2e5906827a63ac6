// puzzle_sharing.cpp: the start address and the share handler the back end installs.
#include "game/sources/puzzle_sharing.h"

#include <cstdio>
#include <utility>

namespace sharing {

namespace {

// A function-local static is constructed on first use, so it is ready even for a call made during
// static initialization.
std::string& Address()
{
    static std::string address;
    return address;
}

ShareHandler& Handler()
{
    static ShareHandler handler;
    return handler;
}

}  // namespace

void SetStartAddress(std::string address) { Address() = std::move(address); }

const std::string& StartAddress() { return Address(); }

void SetShareHandler(ShareHandler handler) { Handler() = std::move(handler); }

std::string Share(const std::string& linkText)
{
    // An empty std::function tests false, and calling it would throw std::bad_function_call.
    if (Handler()) return Handler()(linkText);
    std::printf("Puzzle link: #%s\n", linkText.c_str());
    // Output to a pipe or file is buffered; flushing makes the link appear at once.
    std::fflush(stdout);
    return "The link to this puzzle is #" + linkText + " (also printed where the game was started).";
}

}  // namespace sharing
