// scene_fixture.h: loads the game's real scene data into a headless host.
#pragma once

#include <memory>
#include <string>

#include "host/loop/headless.h"

namespace testing_support {

// The text of resources/<name>; the test fails when it is missing.
std::string ReadResource(const std::string& name);

// A headless host with the scene data loaded through `registry`; asserts that loading worked.
std::unique_ptr<host::HeadlessHost> LoadSceneData(const std::string& json, const host::ComponentRegistry& registry,
                                                  int width = 1080, int height = 1920);

}  // namespace testing_support
