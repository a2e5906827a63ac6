// desktop_options_test.cpp: the desktop command line refuses values out of range and files that are not
// files, and scene data that loads but lacks the game is refused before a frame runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/desktop_options.h"
#include "app/game_setup.h"
#include "host/loop/game_app.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

bool Parse(std::vector<const char*> arguments, app::DesktopOptions& options, std::string& error)
{
    arguments.insert(arguments.begin(), "hexalume");
    return app::ParseDesktopOptions(int(arguments.size()), arguments.data(), options, error);
}

TEST(DesktopOptions, ValuesOutOfRangeOrMalformedAreRefusedWithAReason)
{
    const std::vector<std::vector<const char*>> refused = {
        {"--frames", "-5"},
        {"--frames", "-1"},
        {"--frames", "12abc"},
        {"--frames", ""},
        {"--frames", "99999999999999999999"},
        {"--frames", "1000000001"},
        {"--size", "99999999999x5"},
        {"--size", "540x0"},
        {"--size", "-540x960"},
        {"--size", "540x960x2"},
        {"--size", "540 x960"},
        {"--size", "16385x100"},
        {"--size", "x960"},
        {"--samples", "-1"},
        {"--samples", "17"},
        {"--samples", "four"},
        {"--scene", ""},
        {"--script"},
        {"--unknown", "1"},
    };
    for (const auto& arguments : refused) {
        std::string shown;
        for (const char* a : arguments) shown += std::string(a) + " ";
        SCOPED_TRACE(shown);
        app::DesktopOptions options;
        std::string error;
        EXPECT_FALSE(Parse(arguments, options, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(DesktopOptions, ValuesInRangeAreTaken)
{
    app::DesktopOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"--size", "16384x1", "--frames", "0", "--samples", "16", "--scene", "s.json", "--script",
                       "run.txt", "--screenshot", "out.png", "--puzzle", "daily=2026-12-24", "--frame-times"},
                      options, error))
        << error;
    EXPECT_EQ(options.width, 16384);
    EXPECT_EQ(options.height, 1);
    EXPECT_EQ(options.frames, 0);
    EXPECT_EQ(options.samples, 16);
    EXPECT_EQ(options.scene, "s.json");
    EXPECT_EQ(options.script, "run.txt");
    EXPECT_EQ(options.screenshot, "out.png");
    EXPECT_EQ(options.puzzle, "daily=2026-12-24");
    EXPECT_TRUE(options.frameTimes);
    EXPECT_TRUE(Parse({"--frames", "1000000000"}, options, error));
    // Help is not an error: no reason, and the game does not start.
    EXPECT_FALSE(Parse({"--help"}, options, error));
    EXPECT_TRUE(error.empty());
}

// A script or scene named on the command line is read only when it is a regular file, so that a FIFO or a
// device there cannot stall the start.
TEST(DesktopOptions, NamedFilesMustBeRegularFiles)
{
    testing_support::TempFolder folder;
    const std::string fifo = folder.File("fifo"), device = folder.File("device"), script = folder.File("run.txt");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/zero", device.c_str()), 0);
    std::ofstream(script) << "wait 3\n";
    for (const std::string& path : {fifo, device, folder.Path(), folder.File("missing")}) {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_FALSE(app::ReadOptionFile(path, "script", error).has_value());
        EXPECT_EQ(error.rfind("script " + path + ": ", 0), 0u) << error;
    }
    std::string error;
    EXPECT_EQ(app::ReadOptionFile(script, "script", error), "wait 3\n");
}

// Scene data that parses but lacks what the game is made of fails the load with a reason, before a frame.
TEST(DesktopOptions, SceneWithoutTheGameIsRefused)
{
    const std::string scene = testing_support::ReadResource("scene.json");
    nlohmann::json withoutCamera = nlohmann::json::parse(scene);
    withoutCamera.erase("mainCamera");
    nlohmann::json withoutMenu = nlohmann::json::parse(scene);
    for (auto& node : withoutMenu["nodes"]) {
        if (node["name"] == "GameController") node["components"][0].erase("MainMenuPanel");
    }
    struct Case {
        const char* name;
        std::string json;
        const char* reason;
    };
    const Case cases[] = {
        {"an empty object", "{}", "no main camera"},
        {"no main camera", withoutCamera.dump(), "no main camera"},
        {"a controller without its main menu", withoutMenu.dump(), "no node for PlayerController.MainMenuPanel"},
        {"nested past the limit", std::string(100000, '[') + std::string(100000, ']'), "nested"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::GameApp game([] { return 0.0; });
        std::string error;
        EXPECT_FALSE(app::LoadGame(game, c.json, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    host::GameApp game([] { return 0.0; });
    std::string error;
    EXPECT_TRUE(app::LoadGame(game, scene, error)) << error;
}

}  // namespace
