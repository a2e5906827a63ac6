// script_test.cpp: the lines of a play script, with keys named as in the key table.
#include <gtest/gtest.h>

#include <string>

#include "app/script.h"

namespace {

TEST(ScriptParsing, KeysAreNamedAsInTheKeyTable)
{
    struct Case {
        const char* line;
        bool valid;
    };
    const Case cases[] = {
        {"key 7", true},          {"key Ctrl+Z", true},        {"hold ArrowRight 12", true},
        {"key Ctrl+Shift+Z", true}, {"key clear", false},       {"hold right 3", false},
        {"key", false},           {"press NewGameButton", true}, {"teleport 1 2", false},
    };
    for (const Case& c : cases) {
        app::Script script;
        std::string error;
        EXPECT_EQ(script.Parse(c.line, error), c.valid) << c.line << ": " << error;
        EXPECT_EQ(error.empty(), c.valid) << c.line;
    }
}

}  // namespace
