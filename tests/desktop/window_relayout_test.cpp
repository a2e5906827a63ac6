// window_relayout_test.cpp: the desktop window turned from upright to wide and back by the window system
// in the middle of a game, with a cell selected and the menu open: the game lays itself out for each size
// and keeps what the player was doing.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/script.h"
#include "tests/desktop/window_run.h"
#include "tests/support/temp_folder.h"

namespace {

// The "view LABEL {...}" lines the game printed, by label.
std::map<std::string, nlohmann::json> Views(const std::string& output)
{
    std::map<std::string, nlohmann::json> views;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("view ", 0) != 0) continue;
        const size_t space = line.find(' ', 5);
        views[line.substr(5, space - 5)] = nlohmann::json::parse(line.substr(space + 1));
    }
    return views;
}

// Every button that a press reaches lies on the screen, and during play clear of the cube; the cube lies
// on the screen.
void ExpectLaidOut(const nlohmann::json& v, int width, int height, const std::string& label)
{
    SCOPED_TRACE(label);
    EXPECT_EQ(v["screen"][0].get<float>(), float(width));
    EXPECT_EQ(v["screen"][1].get<float>(), float(height));
    EXPECT_EQ(v["buttonSet"], width >= height ? "PuzzleCanvasButtons_LS" : "PuzzleCanvasButtons");
    const auto& cube = v["cube"];
    EXPECT_GE(cube[0].get<float>(), 0.0f);
    EXPECT_GE(cube[1].get<float>(), 0.0f);
    EXPECT_LE(cube[2].get<float>(), float(width));
    EXPECT_LE(cube[3].get<float>(), float(height));
    EXPECT_FALSE(v["buttons"].empty());
    for (const auto& b : v["buttons"]) {
        const std::string name = b[0];
        const float x = b[1], y = b[2], w = b[3], h = b[4];
        EXPECT_TRUE(x >= -0.5f && y >= -0.5f && x + w <= float(width) + 0.5f && y + h <= float(height) + 0.5f) << name;
        // A menu lies over the cube by design; the canvas buttons of play never do.
        if (v["panels"].empty()) {
            EXPECT_EQ(b[5].get<int>(), 1) << name << " lies over the cube";
        }
    }
}

TEST(WindowRelayout, TurningTheWindowKeepsTheGameAndLaysItOutForEachShape)
{
    testing_support::TempFolder folder;
    const std::string d = folder.Path();
    // Upright 540x960, then wide 960x540 with the menu open, the menu closed, then upright again.
    std::ofstream(folder.File("game.txt"))
        << "wait-shown NewGameButton\nwait 3\n"
        << app::kStartPuzzleScript << "tap-cell 0 4 4\nwait 20\nreport-view upright\nscreenshot " << d
        << "/upright.png\npress MenuButton\nwait 5\nreport-view menu\nsignal " << d << "/ready\nwait-file " << d
        << "/wide\nwait 5\nreport-view wide-menu\nscreenshot " << d << "/wide-menu.png\npress InGameMenuCloseButton\nwait 5\n"
        << "report-view wide\nscreenshot " << d << "/wide.png\nsignal " << d << "/turn-back\nwait-file " << d
        << "/upright-again\nwait 5\nreport-view upright-again\nscreenshot " << d << "/upright-again.png\n"
        << "press ExplainStepButton\nwait 90\nreport-view step-upright\nsignal " << d << "/step-shown\nwait-file " << d
        << "/step-wide\nwait 5\nreport-view step-wide\nscreenshot " << d << "/step-wide.png\nquit\n";
    std::ofstream(folder.File("drive.sh"))
        << "D='" << d << "'\n"
        << "\"$HEXALUME_GAME\" --size 540x960 --script \"$D/game.txt\" &\n"
           "game=$!\n"
           "waitfor() { for i in $(seq 1200); do [ -e \"$D/$1\" ] && return 0; kill -0 $game 2>/dev/null || return 1; sleep 0.05; done; return 1; }\n"
           "waitfor ready || { kill $game; exit 1; }\n"
           "wid=$(xdotool search --onlyvisible --name '^Hexalume$' | head -1)\n"
           "xdotool windowsize --sync \"$wid\" 960 540\ntouch \"$D/wide\"\n"
           "waitfor turn-back || { kill $game; exit 1; }\n"
           "xdotool windowsize --sync \"$wid\" 540 960\ntouch \"$D/upright-again\"\n"
           "waitfor step-shown || { kill $game; exit 1; }\n"
           "xdotool windowsize --sync \"$wid\" 960 540\ntouch \"$D/step-wide\"\n"
           "wait $game\n";
    const auto run = desktop_test::RunScriptInDisplay(folder.File("drive.sh"), folder.File("data"));
    if (run.status == desktop_test::RunStatus::NoDisplay) GTEST_SKIP() << "no display server: " << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto views = Views(run.output);
    for (const char* label : {"upright", "menu", "wide-menu", "wide", "upright-again", "step-upright", "step-wide"})
        ASSERT_TRUE(views.count(label)) << label;

    const nlohmann::json& before = views["upright"];
    ExpectLaidOut(before, 540, 960, "upright");
    const std::string selected = before["selected"];
    EXPECT_EQ(selected, "0 4 4");
    EXPECT_EQ(views["menu"]["panels"], nlohmann::json::array({"InGameMenuPanel"}));

    // Wide with the menu open: the menu's wide variant, its buttons on the screen, the selection kept.
    const nlohmann::json& wideMenu = views["wide-menu"];
    EXPECT_EQ(wideMenu["panels"], nlohmann::json::array({"InGameMenuPanel_LS"}));
    EXPECT_EQ(wideMenu["selected"], selected);
    ExpectLaidOut(wideMenu, 960, 540, "wide with the menu open");
    bool closeButton = false;
    for (const auto& b : wideMenu["buttons"]) closeButton = closeButton || b[0] == "InGameMenuCloseButton";
    EXPECT_TRUE(closeButton);

    ExpectLaidOut(views["wide"], 960, 540, "wide");
    EXPECT_EQ(views["wide"]["panels"], nlohmann::json::array());
    EXPECT_EQ(views["wide"]["buttons"].size(), 16u);
    EXPECT_EQ(views["wide"]["selected"], selected);

    const nlohmann::json& again = views["upright-again"];
    ExpectLaidOut(again, 540, 960, "upright again");
    EXPECT_EQ(again["selected"], selected);
    EXPECT_EQ(again["buttons"].size(), 16u);
    EXPECT_EQ(again["cube"], before["cube"]) << "the same screen shows the cube as before";

    // An explained step on show goes over to the wide step panel, beside the turned face, its buttons
    // and the canvas buttons clear of the cube; the selection and the cube's turn stay.
    const nlohmann::json& stepUpright = views["step-upright"];
    EXPECT_EQ(stepUpright["stepPanel"], "StepPanel");
    ExpectLaidOut(stepUpright, 540, 960, "upright with a step explained");
    const nlohmann::json& stepWide = views["step-wide"];
    EXPECT_EQ(stepWide["stepPanel"], "StepPanel_LS");
    ExpectLaidOut(stepWide, 960, 540, "wide with a step explained");
    EXPECT_EQ(stepWide["buttons"].size(), 18u);  // the canvas buttons and the panel's two
    EXPECT_EQ(stepWide["selected"], stepUpright["selected"]);
    EXPECT_EQ(stepWide["rotation"], stepUpright["rotation"]);

    // The pictures are kept for a person to look at.
    const char* keep = std::getenv("HEXALUME_DESKTOP_SHOTS");
    if (keep != nullptr && *keep != '\0') {
        for (const char* shot : {"upright", "wide-menu", "wide", "upright-again", "step-wide"}) {
            std::ifstream in(folder.File(std::string(shot) + ".png"), std::ios::binary);
            std::ofstream out(std::string(keep) + "/window-" + shot + ".png", std::ios::binary);
            out << in.rdbuf();
        }
    }
    for (const char* shot : {"upright", "wide-menu", "wide", "upright-again", "step-wide"}) {
        const desktop_test::Picture p = desktop_test::LoadPicture(folder.File(std::string(shot) + ".png"));
        EXPECT_EQ(p.width > p.height, std::string(shot).find("wide") != std::string::npos) << shot;
    }
}

}  // namespace
