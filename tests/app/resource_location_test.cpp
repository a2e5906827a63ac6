// resource_location_test.cpp: the desktop game's resource folder, installed, run from its build, or pointed elsewhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/resource_location.h"
#include "tests/support/temp_folder.h"

namespace {

// A game installed under prefix/, another binary with no data beside it, a resource folder where the game
// is started and the source tree's: each with scene data except the lone binary's.
class ResourceLocation : public ::testing::Test {
protected:
    // Folders come first, because opening a file for writing does not create the folders above it.
    // Neither binary is created, nor is prefix/bin: the cases hand over paths only.
    void SetUp() override
    {
        for (const char* folder : {"prefix/share/hexalume", "lone/bin", "work/resources", "tree/resources"})
            std::filesystem::create_directories(folder_.File(folder));
        // Each stream is a temporary, closed at the end of its statement, so the scene data is
        // written before a test looks for it.
        for (const char* scene : {"prefix/share/hexalume/scene.json", "work/resources/scene.json", "tree/resources/scene.json"})
            std::ofstream(folder_.File(scene)) << "{}";
    }
    std::string At(const std::string& name) const { return folder_.File(name); }
    testing_support::TempFolder folder_;
};

TEST_F(ResourceLocation, TakesTheFirstPlaceThatHoldsTheSceneData)
{
    const std::string installedBinary = At("prefix/bin/hexalume"), loneBinary = At("lone/bin/hexalume");
    struct Case {
        const char* what;
        app::ResourcePlaces places;
        std::string expected;
    };
    // The places stand in order of preference: the environment's folder, the binary with the data
    // folder relative to its own, the working folder's resources, the source tree's.
    // At("elsewhere") is never created and is still expected, so the environment's choice is taken
    // without looking for scene data. In the installed case prefix/bin/../share/hexalume must come
    // out folded to prefix/share/hexalume, since the results are compared as text. When no place
    // holds scene data the working folder is the answer.
    const Case cases[] = {
        {"the environment wins over an installed game",
         {At("elsewhere"), installedBinary, "../share/hexalume", At("work/resources"), At("tree/resources")}, At("elsewhere")},
        {"installed: the data folder from the binary's folder",
         {"", installedBinary, "../share/hexalume", At("work/resources"), At("tree/resources")}, At("prefix/share/hexalume")},
        {"a build started beside a resource folder",
         {"", loneBinary, "../share/hexalume", At("work/resources"), At("tree/resources")}, At("work/resources")},
        {"a build started anywhere else: the source tree",
         {"", loneBinary, "../share/hexalume", At("nowhere"), At("tree/resources")}, At("tree/resources")},
        {"no binary path known and no source tree: the working folder, to be named in the message",
         {"", "", "../share/hexalume", At("nowhere"), ""}, At("nowhere")},
        {"a build for installing finds nothing: still the working folder, never a stale tree",
         {"", loneBinary, "../share/hexalume", At("nowhere"), ""}, At("nowhere")},
    };
    for (const Case& c : cases) EXPECT_EQ(app::FindResourceFolder(c.places), c.expected) << c.what;
}

TEST(RunningExecutable, IsThisTestProgram)
{
    const std::filesystem::path self = app::RunningExecutable();
    EXPECT_TRUE(self.is_absolute()) << self;
    // Tied to the name of the test binary: renaming that target means changing this string.
    EXPECT_EQ(self.filename(), "tests_app");
}

}  // namespace
