// scene_fixture.cpp: resource reading and scene loading for tests.
#include "tests/support/scene_fixture.h"

#include <gtest/gtest.h>

#include "host/resources.h"

namespace testing_support {

// Feeds tests with resource text and loaded scenes. Both helpers report failure through non-fatal
// EXPECT checks, so the caller still gets a value back and the test runs on.
std::string ReadResource(const std::string& name)
{
    const auto text = host::LoadTextResource(name);
    EXPECT_TRUE(text.has_value()) << "resource " << name << " not found under " << host::ResourceFolder();
    // A missing resource yields an empty string here, since value() would throw on the empty
    // optional.
    return text.value_or("");
}

std::unique_ptr<host::HeadlessHost> LoadSceneData(const std::string& json, const host::ComponentRegistry& registry,
                                                  int width, int height)
{
    auto app = std::make_unique<host::HeadlessHost>(width, height);
    const host::SceneLoadResult result = app->Load(json, registry);
    EXPECT_TRUE(result.ok) << result.error;
    return app;
}

}  // namespace testing_support
