// json_member_test.cpp: the member reader every record file goes through: which values each kind of member
// takes, and that a refused or missing member leaves the field as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/json_member.h"

namespace {

using json_member::Json;

// Reads member "m" of the object text into a field that starts at `start`; the verdict and what it holds.
template <typename T>
std::pair<bool, T> ReadM(const std::string& objectText, T start)
{
    const auto object = json_member::ParseObject(objectText);
    EXPECT_TRUE(object.has_value()) << objectText;
    T field = start;
    const bool ok = object && json_member::Read(*object, "m", field);
    return {ok, field};
}

TEST(JsonMember, OnlyWholeObjectsAreRecordTexts)
{
    // A number beyond a double's range is refused with the text, so no reader meets an infinity.
    for (const char* text : {"", "[]", "1", "\"x\"", "null", "{", "{} {}", "{\"a\":}", "{\"a\":1e400}"}) {
        EXPECT_FALSE(json_member::ParseObject(text).has_value()) << text;
    }
    for (const char* text : {"{}", " {\"a\":1}\n", "\xEF\xBB\xBF{}"}) {
        EXPECT_TRUE(json_member::ParseObject(text).has_value()) << text;
    }
}

TEST(JsonMember, IntegersMustFitAnInt)
{
    struct Case {
        const char* text;
        bool ok;
        int read;
    };
    const std::vector<Case> cases = {
        {R"({})", true, 7},  // missing: kept
        {R"({"m":0})", true, 0},
        {R"({"m":-0})", true, 0},
        {R"({"m":2147483647})", true, 2147483647},
        {R"({"m":-2147483648})", true, -2147483647 - 1},
        {R"({"m":2147483648})", false, 7},
        {R"({"m":-2147483649})", false, 7},
        {R"({"m":18446744073709551615})", false, 7},
        {R"({"m":1.0})", false, 7},
        {R"({"m":1e3})", false, 7},
        {R"({"m":true})", false, 7},
        {R"({"m":"1"})", false, 7},
        {R"({"m":null})", false, 7},
        {R"({"m":[1]})", false, 7},
    };
    for (const Case& c : cases) {
        const auto [ok, read] = ReadM(c.text, 7);
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(read, c.read) << c.text;
    }
}

TEST(JsonMember, EachOtherKindTakesItsOwnTypeOnly)
{
    EXPECT_EQ(ReadM(R"({"m":false})", true), std::make_pair(true, false));
    EXPECT_EQ(ReadM(R"({"m":0})", true), std::make_pair(false, true));
    EXPECT_EQ(ReadM(R"({"m":"b"})", std::string("a")), std::make_pair(true, std::string("b")));
    EXPECT_EQ(ReadM(R"({"m":1})", std::string("a")), std::make_pair(false, std::string("a")));
    EXPECT_EQ(ReadM(R"({"m":null})", std::string("a")), std::make_pair(false, std::string("a")));
    // Any number is a double, integers included.
    EXPECT_EQ(ReadM(R"({"m":2.5})", 1.0), std::make_pair(true, 2.5));
    EXPECT_EQ(ReadM(R"({"m":3})", 1.0), std::make_pair(true, 3.0));
    EXPECT_EQ(ReadM(R"({"m":18446744073709551615})", 1.0), std::make_pair(true, 18446744073709551615.0));
    EXPECT_EQ(ReadM(R"({"m":"2.5"})", 1.0), std::make_pair(false, 1.0));
}

TEST(JsonMember, AListIsTakenWholeOrNotAtAll)
{
    const std::vector<int> before = {9};
    EXPECT_EQ(ReadM(R"({"m":[1,2,3]})", before), std::make_pair(true, std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ReadM(R"({"m":[]})", before), std::make_pair(true, std::vector<int>{}));
    EXPECT_EQ(ReadM(R"({})", before), std::make_pair(true, before));
    EXPECT_EQ(ReadM(R"({"m":[1,2.5]})", before), std::make_pair(false, before));
    EXPECT_EQ(ReadM(R"({"m":[1,2147483648]})", before), std::make_pair(false, before));
    EXPECT_EQ(ReadM(R"({"m":1})", before), std::make_pair(false, before));
    EXPECT_EQ(ReadM(R"({"m":{"0":1}})", before), std::make_pair(false, before));
    const std::vector<std::string> links = {"daily=2026-12-24"};
    EXPECT_EQ(ReadM(R"({"m":["a","b"]})", links), std::make_pair(true, std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ReadM(R"({"m":["a",1]})", links), std::make_pair(false, links));
}

}  // namespace
