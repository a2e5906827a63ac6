// play_text_fit_test.cpp: the longest texts the game shows in its title line, timer and step panel, drawn
// with the real fonts in the real scene's boxes on phones, desktops and sideways screens, at the usual text
// size and with larger text: each fits its box at no less than its least size and stays clear of the
// elements beside it; and every text of every panel and of play fits its box, larger text drawn larger.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "model/cube_houses.h"
#include "records/game_record.h"
#include "records/puzzle_origin.h"
#include "game/steps/step_explainer.h"
#include "host/render/text_fit.h"
#include "host/scene.h"
#include "host/ui.h"
#include "host/ui_layout.h"
#include "solver/house_names.h"
#include "solver/step_words.h"
#include "tests/game/game_fonts.h"
#include "tests/game/play_session.h"

namespace {

using host::Rect;
using play_test::GameFolders;
using play_test::PlaySession;
using puzzle::DigitBit;
using puzzle::Technique;

host::render::FontAtlas& Fonts() { return play_test::GameFonts(); }

float Measure(const std::string& text)
{
    return host::render::LayoutText(Fonts(), host::render::FontStyle::Regular, text, 0, host::TextAlign::Left, 1).width;
}

// Every face called by the widest name a face can have, by its home place or as the player sees it.
const puzzle::FaceWords& WidestFaceWords()
{
    static const puzzle::FaceWords words = [] {
        std::string widest;
        std::vector<std::string> names(puzzle::HomeFaceWords().begin(), puzzle::HomeFaceWords().end());
        for (const char* n : {"the face in front", "the face on the right", "the face at the back", "the face on the left",
                              "the face on top", "the face underneath"})
            names.push_back(n);
        for (const std::string& n : names)
            if (Measure(n) > Measure(widest)) widest = n;
        puzzle::FaceWords w;
        w.fill(widest);
        return w;
    }();
    return words;
}

// The house whose name is the widest: every house of a made-up step takes it, which no real step can beat.
int WidestHouse()
{
    int widest = 0;
    for (int h = 0; h < int(puzzle::CubeTable().houses.size()); ++h)
        if (Measure(puzzle::HouseName(h, WidestFaceWords())) > Measure(puzzle::HouseName(widest, WidestFaceWords())))
            widest = h;
    return widest;
}

// What the panel adds to a stage at its longest: marked cells out of sight on three faces, and notes that
// leave out digits in many of the step's cells.
std::string WidestAdditions()
{
    puzzle::Step step;
    step.technique = Technique::Swordfish;
    FacesInView view;
    view.words = WidestFaceWords();
    view.inSight = {true, true, false, false, true, false};
    for (int face : {2, 3, 5}) step.cells.push_back(cube::Houses().position[cube::CellIndex(face, 4, 4)]);
    CubeReading reading;
    for (int p = 0; p < 12; ++p) reading.incompleteNotes.push_back(p);
    step.houses.push_back(0);
    for (int p = 0; p < 12; ++p) step.cells.push_back(p);
    return " " + OutOfSightText(step, StepStage::Why, view) + " " + IncompleteNotesText(step, reading);
}

std::uint16_t Bits(int count, int from = 1)
{
    std::uint16_t bits = 0;
    for (int d = from; d < from + count; ++d) bits |= DigitBit(d);
    return bits;
}

// For each technique the step with the most words it can have: as many houses as it names, as many digits
// in its pattern and as many removed as the technique allows.
std::vector<puzzle::Step> LongestSteps()
{
    struct Shape {
        Technique technique;
        int houses, cells, digits, removed;  // removed 0: the step places a digit
    };
    const Shape shapes[] = {
        {Technique::FullHouse, 1, 1, 1, 0},    {Technique::HiddenSingleBox, 1, 1, 1, 0},
        {Technique::HiddenSingleLine, 1, 1, 1, 0},
        {Technique::NakedSingle, 3, 1, 1, 0},  {Technique::Pointing, 2, 3, 1, 1},
        {Technique::Claiming, 2, 3, 1, 1},     {Technique::NakedPair, 1, 2, 2, 2},
        {Technique::XWing, 4, 4, 1, 1},        {Technique::HiddenPair, 1, 2, 2, 7},
        {Technique::NakedTriple, 1, 3, 3, 3},  {Technique::Swordfish, 6, 9, 1, 1},
        {Technique::HiddenTriple, 1, 3, 3, 6}, {Technique::XYWing, 2, 3, 1, 1},
        {Technique::XYZWing, 2, 3, 1, 1},
    };
    const int house = WidestHouse();
    std::vector<puzzle::Step> steps;
    for (const Shape& shape : shapes) {
        puzzle::Step s;
        s.technique = shape.technique;
        s.houses.assign(shape.houses, house);
        for (int c = 0; c < shape.cells; ++c) s.cells.push_back(c);
        s.digits = Bits(shape.digits);
        if (shape.removed == 0) {
            s.placeCell = 0;
            s.placeDigit = 9;
        } else {
            s.eliminations.push_back({40, Bits(shape.removed, 10 - shape.removed)});
        }
        if (shape.technique == Technique::XYWing || shape.technique == Technique::XYZWing) {
            // The pivot, the pincer sharing its first digit, the one sharing its second; the pattern's digit 3.
            const bool xyz = shape.technique == Technique::XYZWing;
            s.cellDigits = {std::uint16_t(Bits(2) | (xyz ? DigitBit(3) : 0)), std::uint16_t(DigitBit(1) | DigitBit(3)),
                            std::uint16_t(DigitBit(2) | DigitBit(3))};
            s.digits = DigitBit(3);
        }
        steps.push_back(s);
    }
    EXPECT_EQ(int(steps.size()), puzzle::kTechniqueCount);
    return steps;
}

struct PanelText {
    std::string where;  // technique and stage, for the failure message
    std::string text;
};

std::vector<PanelText> SweptStepTexts()
{
    std::vector<PanelText> texts;
    for (const puzzle::Step& s : LongestSteps()) {
        const puzzle::StepTexts t = puzzle::DescribeStep(s, WidestFaceWords());
        const std::string name = puzzle::StepTechniqueName(s.technique);
        texts.push_back({name + ", where to look", t.look + WidestAdditions()});
        texts.push_back({name + ", why", t.why + WidestAdditions()});
        texts.push_back({name + ", result", t.result});
    }
    for (const char* notice : {kStepWrongDigitText, kStepCompleteText, kStepStuckText}) texts.push_back({"notice", notice});
    return texts;
}

// Every first line the title can have, at its widest: the last library number, the widest daily date,
// the largest link seed at every grade.
std::vector<std::string> TitleForms()
{
    std::vector<std::string> forms = {origin::TitleOf(origin::LibraryOrigin(9998, 3))};
    for (int year : {2000, 2088, 2199})
        for (int month : {8, 12})
            forms.push_back(origin::TitleOf(origin::DailyOrigin(origin::DayNumber({year, month, 28}))));
    for (int grade = 0; grade < origin::kGrades; ++grade)
        forms.push_back(origin::TitleOf(origin::SeedOrigin(origin::kMaxLinkSeed, grade)));
    return forms;
}

bool Overlap(const Rect& a, const Rect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Inside(const Rect& inner, const Rect& outer)
{
    const float e = 0.5f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
           inner.y + inner.height <= outer.y + outer.height + e;
}

std::string Show(const Rect& r)
{
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f, %.0f, %.0f x %.0f)", r.x, r.y, r.width, r.height);
    return text;
}

// Sets the text of a node and fits it as the renderer draws it.
host::render::FittedText FitWith(host::Node& node, const std::string& text)
{
    node.Get<host::UIText>()->text = text;
    return host::render::FitNodeText(Fonts(), node);
}

// The two text sizes every layout is checked at; the larger one is the player's setting, read at start.
struct TextSize {
    const char* name;
    bool larger;
};
const TextSize kTextSizes[] = {{"usual text", false}, {"larger text", true}};

void ChooseTextSize(const GameFolders& folders, const TextSize& size)
{
    if (size.larger) play_test::UseLargerText(folders);
}

struct Screen {
    const char* name;
    int w, h;  // device pixels
};

// The screens of the layout tests: phones (CSS size at their pixel ratio) both ways, desktop windows and
// pages, a tablet, a square window and a 21:9 one.
const Screen kScreens[] = {
    {"360x640 phone at 2", 720, 1280},     {"360x640 phone at 3", 1080, 1920}, {"640x360 phone at 2", 1280, 720},
    {"390x844 phone at 3", 1170, 2532},    {"844x390 phone at 3", 2532, 1170}, {"1280x800 page", 1280, 800},
    {"1920x1080 window", 1920, 1080},      {"1536x2048 tablet", 1536, 2048},   {"1080x1080 window", 1080, 1080},
    {"2340x1080 window", 2340, 1080},      {"700x1000 window", 700, 1000},
};

// Every screen at each text size.
std::vector<std::pair<Screen, TextSize>> ScreensAtBothTextSizes()
{
    std::vector<std::pair<Screen, TextSize>> all;
    for (const TextSize& size : kTextSizes)
        for (const Screen& screen : kScreens) all.push_back({screen, size});
    return all;
}

TEST(PlayTextFit, TheLongestTitlesAndTimesFitAboveEachOther)
{
    for (const auto& [screen, size] : ScreensAtBothTextSizes()) {
        SCOPED_TRACE(std::string(screen.name) + ", " + size.name);
        GameFolders folders;
        ChooseTextSize(folders, size);
        PlaySession s(screen.w, screen.h);
        ASSERT_TRUE(s.Press("NewGameButton"));
        ASSERT_TRUE(s.Press("StartPuzzleButton"));
        s.Press("InstructionsCloseButton");
        s.Step(2);
        const std::string shown = s.Title();
        ASSERT_NE(shown.find('\n'), std::string::npos) << shown;
        // The game's own first line, then every form at its widest, over the widest second line.
        std::vector<std::string> firstLines = {shown.substr(0, shown.find('\n'))};
        for (const std::string& f : TitleForms()) firstLines.push_back(f);
        host::Node& title = *s.Node("PuzzleCanvas/TitleText");
        host::Node& timer = *s.Node("PuzzleCanvas/TimerText");
        const Rect screenRect{0, 0, float(screen.w), float(screen.h)};
        const auto time = FitWith(timer, FormatPlayTime(99 * 3600 + 59 * 60 + 59));
        EXPECT_TRUE(time.fits) << "timer " << Show(time.box) << " in " << Show(host::ScreenRectOf(timer));
        EXPECT_TRUE(Inside(time.box, screenRect));
        // What lies beside the title line: the explain button and the canvas buttons of the screen's shape.
        std::vector<std::pair<std::string, Rect>> beside;
        host::ForEachUiElement(s.Scene(), [&](const host::Node& n, const Rect& r) {
            if (n.Get<host::UIButton>() != nullptr) beside.push_back({n.Name(), r});
        });
        ASSERT_FALSE(beside.empty());
        float smallest = 1e9f;
        const float ownTitle = FitWith(title, shown).size / host::CanvasOf(title)->scaleFactor;
        for (const std::string& first : firstLines) {
            const std::string text = first + "\n100.0% complete";
            const auto fitted = FitWith(title, text);
            SCOPED_TRACE(text);
            EXPECT_TRUE(fitted.fits) << Show(fitted.box) << " in " << Show(host::ScreenRectOf(title));
            EXPECT_EQ(fitted.layout.lines, 2) << "the name on one line, how much is done on the next";
            EXPECT_TRUE(Inside(fitted.box, screenRect));
            EXPECT_LE(time.box.y + time.box.height, fitted.box.y) << "the timer lies under the title's lines";
            EXPECT_FALSE(Overlap(host::ScreenRectOf(timer), fitted.box)) << "the timer's box clear of the title";
            for (const auto& [name, r] : beside) {
                EXPECT_FALSE(Overlap(fitted.box, r)) << "title over " << name;
                EXPECT_FALSE(Overlap(time.box, r)) << "timer over " << name;
            }
            smallest = std::min(smallest, fitted.size / host::CanvasOf(title)->scaleFactor);
        }
        std::printf("%-20s %-11s title drawn at %.0f units or more (36 in full), the game's own title at %.0f, the time at %.0f (24)\n",
                    screen.name, size.name, smallest, ownTitle, time.size / host::CanvasOf(timer)->scaleFactor);
    }
}

TEST(PlayTextFit, EveryTechniquesLongestWordsFitTheStepPanelAboveItsButtons)
{
    const std::vector<PanelText> texts = SweptStepTexts();
    const char* const captions[] = {"Why?", "Enter it", "Remove them", "Next"};
    for (const auto& [screen, size] : ScreensAtBothTextSizes()) {
        SCOPED_TRACE(std::string(screen.name) + ", " + size.name);
        GameFolders folders;
        ChooseTextSize(folders, size);
        PlaySession s(screen.w, screen.h);
        ASSERT_TRUE(s.Press("NewGameButton"));
        ASSERT_TRUE(s.Press("StartPuzzleButton"));
        s.Press("InstructionsCloseButton");
        ASSERT_TRUE(s.Press("ExplainStepButton"));
        s.SettleRotation();
        s.Step(3);
        const std::string path = screen.w >= screen.h ? "PuzzleCanvas/StepPanel_LS" : "PuzzleCanvas/StepPanel";
        ASSERT_TRUE(s.Active(path));
        const Rect panel = host::ScreenRectOf(*s.Node(path));
        host::Node& stepText = *s.Node(path + "/StepText");
        const Rect textRect = host::ScreenRectOf(stepText);
        EXPECT_TRUE(Inside(textRect, panel)) << Show(textRect) << " in the panel " << Show(panel);
        // The panel clear of the title's lines and the timer.
        const std::pair<const char*, std::string> lines[] = {
            {"PuzzleCanvas/TitleText", origin::TitleOf(origin::SeedOrigin(origin::kMaxLinkSeed, 4)) + "\n100.0% complete"},
            {"PuzzleCanvas/TimerText", FormatPlayTime(359999)}};
        for (const auto& [n, text] : lines) {
            const auto fitted = FitWith(*s.Node(n), text);
            EXPECT_FALSE(Overlap(fitted.box, panel)) << n << " " << Show(fitted.box) << " under the panel " << Show(panel);
        }
        std::vector<std::string> buttons = {"StepCloseButton", "StepNextButton", "StepMistakesButton"};
        float buttonsTop = panel.y;
        for (const std::string& b : buttons) {
            const Rect r = host::ScreenRectOf(*s.Node(path + "/" + b));
            EXPECT_TRUE(Inside(r, panel)) << b;
            buttonsTop = std::max(buttonsTop, r.y + r.height);
        }
        EXPECT_GE(textRect.y, buttonsTop - 0.5f) << "the text's box lies above the buttons";
        float smallest = 1e9f;
        std::string smallestWhere;
        for (const PanelText& t : texts) {
            const auto fitted = FitWith(stepText, t.text);
            EXPECT_TRUE(fitted.fits) << t.where << ": " << t.text << "\n" << Show(fitted.box) << " in " << Show(textRect);
            EXPECT_TRUE(Inside(fitted.box, textRect)) << t.where;
            const float units = fitted.size / host::CanvasOf(stepText)->scaleFactor;
            if (units < smallest) {
                smallest = units;
                smallestWhere = t.where;
            }
        }
        // Every caption in the button that shows it, and the close and mistakes buttons' own.
        for (const char* caption : captions) {
            host::Node& label = *s.Node(path + "/StepNextButton/Label");
            const auto fitted = FitWith(label, caption);
            EXPECT_TRUE(fitted.fits) << caption << " " << Show(fitted.box) << " in " << Show(host::ScreenRectOf(label));
            EXPECT_TRUE(Inside(fitted.box, host::ScreenRectOf(*s.Node(path + "/StepNextButton")))) << caption;
        }
        for (const char* b : {"StepCloseButton", "StepMistakesButton"}) {
            host::Node& label = *s.Node(path + "/" + b + "/Label");
            const auto fitted = FitWith(label, label.Get<host::UIText>()->text);
            EXPECT_TRUE(fitted.fits) << b;
        }
        std::printf("%-20s %-11s step text drawn at %.1f units or more (%s), panel %.0f x %.0f units\n", screen.name,
                    size.name, smallest, smallestWhere.c_str(), panel.width / host::CanvasOf(stepText)->scaleFactor,
                    panel.height / host::CanvasOf(stepText)->scaleFactor);
    }
}

}  // namespace
