// replica.cpp: the headless game beside the windowed one.
#include "tests/desktop/replica.h"

#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "host/storage.h"

namespace desktop_test {

// Builds a headless host and loads the scene data into its app. The checks are non-fatal, so the
// host is returned even after a failure.
std::unique_ptr<host::HeadlessHost> StartReplica(int width, int height)
{
    auto replica = std::make_unique<host::HeadlessHost>(width, height);
    const auto scene = host::ReadTextFile(app::SceneDataPath());
    EXPECT_TRUE(scene.has_value()) << "no scene data at " << app::SceneDataPath();
    std::string error;
    // An unreadable file becomes an empty JSON object, so loading still runs.
    EXPECT_TRUE(app::LoadGame(replica->App(), scene.value_or("{}"), error)) << error;
    return replica;
}

}  // namespace desktop_test
