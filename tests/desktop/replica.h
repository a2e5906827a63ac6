// replica.h: the game without a window, set up as every back end sets it up, beside a window test's run.
#pragma once

#include <memory>

#include "host/loop/headless.h"

namespace desktop_test {

// The game on the scene data of the resource folder at `width` x `height`; the test fails when the scene
// data cannot be read or loaded. The data folder is the caller's to choose beforehand.
std::unique_ptr<host::HeadlessHost> StartReplica(int width, int height);

}  // namespace desktop_test
