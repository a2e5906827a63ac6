// json_nesting_test.cpp: how deeply a JSON text nests, counted without recursing and without parsing.
#include <gtest/gtest.h>

#include <string>

#include "records/json_nesting.h"

namespace {

// Puts all openers before all closers, so the depth equals `levels`: Nested(3) is "[[[]]]". A
// negative count would turn into a huge size_t, so callers pass zero or more.
std::string Nested(int levels) { return std::string(size_t(levels), '[') + std::string(size_t(levels), ']'); }

TEST(JsonNesting, CountsOpenArraysAndObjectsOutsideStrings)
{
    struct Case {
        const char* name;
        std::string text;
        int limit;
        // The limit is inclusive: 32 levels pass under a limit of 32, and 33 do not.
        bool within;
    };
    const Case cases[] = {
        {"flat object", R"({"a":1,"b":[1,2]})", 2, true},
        {"one level too many", R"({"a":[[1]]})", 2, false},
        {"exactly at the limit", Nested(32), 32, true},
        {"just past the limit", Nested(33), 32, false},
        {"siblings do not add up", "[[],[],[],[]]", 2, true},
        {"brackets inside a string", R"({"a":"[[[[[[{{{{"})", 1, true},
        {"an escaped quote keeps the string open", R"(["\"[[[[", 1])", 1, true},
        {"an escaped backslash closes it", R"(["\\", [[1]]])", 2, false},
        {"stray closers buy no room", "]]]]]]" + Nested(3), 2, false},
        {"an unclosed string hides the rest", "[\"" + Nested(50), 1, true},
        {"a hundred thousand levels", Nested(100000), 32, false},
        {"empty text", "", 0, true},
    };
    for (const Case& c : cases) {
        // The trace names a failing case by its short name, since the text itself can run to
        // 200,000 characters.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(json_member::JsonNestingWithin(c.text, c.limit), c.within);
    }
}

}  // namespace
