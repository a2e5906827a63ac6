// desktop_options_run_test.cpp: the desktop game started with values out of range, a FIFO for a file or
// scene data without the game ends at once with a message and a non-zero status.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>

#include "tests/desktop/window_run.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(DesktopOptionsRun, BadOptionsEndTheGameWithAMessage)
{
    testing_support::TempFolder folder;
    const std::string fifo = folder.File("fifo"), emptyScene = folder.File("scene.json");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    std::ofstream(emptyScene) << "{}";
    struct Case {
        std::string arguments;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {"--frames -5", 2, "--frames -5: give a whole number"},
        {"--size 99999999999x5", 2, "--size 99999999999x5: give WxH"},
        {"--samples 1000", 2, "--samples 1000: give a whole number"},
        {"--script '" + fifo + "'", 1, "not a regular file"},
        {"--scene '" + fifo + "'", 1, "not a regular file"},
        {"--scene '" + emptyScene + "' --frames 5", 1, "not a scene of the game: no main camera"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        // A game that does not end by itself is stopped, and counts as a failure (status 124).
        std::ofstream(folder.File("run.sh")) << "timeout 60 \"$HEXALUME_GAME\" " << c.arguments << "\n";
        const auto run = desktop_test::RunScriptInDisplay(folder.File("run.sh"), folder.File("data"));
        if (run.status == desktop_test::RunStatus::NoDisplay) GTEST_SKIP() << "no display server: " << run.output;
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

}  // namespace
