// play_digit_over_marks_test.cpp: a final digit tapped on a cell that holds it as a pencil mark: the mark
// goes and the other marks stay marks (the default), or, with the setting on, the digit is entered.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/play_session.h"

namespace {

using play_test::GameFolders;
using play_test::PlaySession;

std::vector<int> Values(const PuzzleElement* c)
{
    std::vector<int> values;
    for (const PuzzleValueWithNode& v : c->valueNodes) values.push_back(v.value);
    return values;
}

bool Pencilled(const PuzzleElement* c) { return (c->flag & PuzzleGrid::FLAGS::PENCIL) != 0; }

TEST(PlayDigitOverMarks, TheMarkGoesByDefaultAndTheSettingEntersTheDigit)
{
    struct Case {
        const char* settings;  // settings.json, empty for none
        std::vector<int> after;
        bool pencilled;
    };
    for (const Case& c : {Case{"", {7}, true}, Case{R"({"digitReplacesMarks":true})", {2}, false}}) {
        SCOPED_TRACE(*c.settings ? c.settings : "no settings file");
        GameFolders folders;
        if (*c.settings) folders.WriteRaw("settings.json", c.settings);
        PlaySession s;
        ASSERT_TRUE(s.Press("NewGameButton"));
        ASSERT_TRUE(s.Press("StartPuzzleButton"));
        ASSERT_TRUE(s.Press("InstructionsCloseButton"));
        PuzzleElement* cell = nullptr;
        for (int i = 0; i < 486 && cell == nullptr; ++i)
            if (s.CellAt(i)->isEmpty() && s.Visible(s.CellAt(i))) cell = s.CellAt(i);
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(s.Press("PencilButton"));
        s.Enter(cell, 2);
        s.Enter(cell, 7);
        ASSERT_TRUE(s.Press("PencilButton"));
        ASSERT_TRUE(s.Press("NumberButton2"));
        EXPECT_EQ(Values(cell), c.after);
        EXPECT_EQ(Pencilled(cell), c.pencilled);
        // Either way it was one step, which one undo takes back.
        ASSERT_TRUE(s.Press("UndoButton"));
        EXPECT_EQ(Values(cell), (std::vector<int>{2, 7}));
        EXPECT_TRUE(Pencilled(cell));
    }
}

}  // namespace
