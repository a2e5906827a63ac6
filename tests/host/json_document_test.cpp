// json_document_test.cpp: the scene data's JSON reader refuses what is not JSON, reads what is as a general
// library does (strings, numbers to the last bit, structure), and any depth.
#include "host/json_document.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/scene_fixture.h"
#include "tests/support/test_seed.h"

namespace {

bool Reads(const std::string& text)
{
    host::json::Document doc;
    std::string error;
    return doc.Parse(text, error);
}

TEST(JsonDocument, RefusesWhatIsNotJsonAndSaysWhere)
{
    using namespace std::string_literals;
    const std::string cases[] = {
        "", " ", "{", "}", "[1,]", "[,1]", "{\"a\":1,}", "{\"a\" 1}", "{a:1}", "{'a':1}", "{\"a\":}", "{1:2}",
        // Numbers as JSON writes them, and nothing else.
        "[01]", "[1.]", "[.5]", "[1e]", "[1e+]", "[-]", "[+1]", "[0x10]", "[NaN]", "[Infinity]", "[-Infinity]", "[1_000]",
        "[tru]", "[truex]", "[nul]", "[True]", "[falsey]",
        // Strings: closed, no raw control characters, known escapes, whole surrogate pairs, UTF-8.
        "\"abc", "\"a\x01" "b\"", "\"a\nb\"", "\"\\x\"", "\"\\u12\"", "\"\\u12G4\"", "\"\\uD800\"", "\"\\uDC00\"",
        "\"\\uD800\\u0041\"", "\"\\uD800x\"", "\"\xC0\xAF\"", "\"\xE0\x80\xAF\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"",
        "\"\x80\"", "\"\xE2\x82\"", "\"\xFF\"", "\"\\",
        // One value, white space around it only.
        "[1] [2]", "[1] x", "{} ]", "[\"a\"\"b\"]", "{\"a\":1 \"b\":2}", "[1,\v2]", "[1,\f2]",
    };
    for (const std::string& text : cases) {
        host::json::Document doc;
        std::string error;
        EXPECT_FALSE(doc.Parse(text, error)) << text;
        EXPECT_NE(error.find("at byte "), std::string::npos) << text << ": " << error;
        // The table is right: a general JSON library refuses each too.
        EXPECT_FALSE(nlohmann::json::accept(text)) << text;
    }
    // A NUL byte is text like any other (some readers take it for the end).
    EXPECT_FALSE(Reads("[1]\0"s));
    EXPECT_FALSE(Reads("\0[1]"s));
}

TEST(JsonDocument, StringsAreDecoded)
{
    struct Case {
        const char* json;
        std::string value;
    };
    const Case cases[] = {
        {R"("plain")", "plain"},
        {R"("a\"b\\c\/d\b\f\n\r\t")", "a\"b\\c/d\b\f\n\r\t"},
        {R"("\u00e9\u20AC\uD83D\uDE00")", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"\"\xC3\xA9 raw \xF0\x9F\x98\x80\"", "\xC3\xA9 raw \xF0\x9F\x98\x80"},
        {R"("nul \u0000 inside")", std::string("nul \0 inside", 12)},
        {R"("")", ""},
    };
    for (const Case& c : cases) {
        host::json::Document doc;
        std::string error;
        ASSERT_TRUE(doc.Parse(c.json, error)) << c.json << ": " << error;
        EXPECT_TRUE(doc.Root().IsString());
        EXPECT_EQ(doc.Root().String(), c.value) << c.json;
        EXPECT_EQ(std::string(doc.Root().String()), nlohmann::json::parse(c.json).get<std::string>()) << c.json;
    }
}

double ReadNumber(const std::string& text, bool& integerLiteral)
{
    host::json::Document doc;
    std::string error;
    EXPECT_TRUE(doc.Parse(text, error)) << text << ": " << error;
    EXPECT_TRUE(doc.Root().IsNumber()) << text;
    integerLiteral = doc.Root().IsIntegerLiteral();
    return doc.Root().Number();
}

void ExpectNumberAsStrtod(const std::string& text)
{
    bool integer = false;
    const double got = ReadNumber(text, integer);
    const double expected = std::strtod(text.c_str(), nullptr);
    // Bit for bit: the nearest double (or the same infinity).
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << text << " read as " << got << ", strtod " << expected;
    EXPECT_EQ(integer, text.find_first_of(".eE") == std::string::npos) << text;
}

TEST(JsonDocument, NumbersAreTheNearestDouble)
{
    for (const char* text : {"0", "-0", "1", "0.93", "1e5", "1E-5", "-1.5e-7", "0.000001", "0.1", "123.456e-2",
                             "9007199254740993", "123456789012345678901234567890", "2.2250738585072014e-308",
                             "1.7976931348623157e308", "4.9e-324", "1e400", "-1e400", "1e-400", "0e99999999999",
                             "1.00000000000000011102230246251565404236316680908203125", "18446744073709551615",
                             "-9223372036854775808", "3e74", "5000000000"}) {
        ExpectNumberAsStrtod(text);
    }
    // Random doubles written with every precision, and short decimals as the scene data writes them.
    const unsigned seed = testing_support::TestSeed("JsonDocument numbers");
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<uint64_t> bits;
    std::uniform_int_distribution<int> precision(1, 17), small(-100000, 100000), places(0, 6);
    char text[64];
    for (int i = 0; i < 20000; ++i) {
        uint64_t b = bits(random);
        double d = 0;
        std::memcpy(&d, &b, sizeof d);
        if (!std::isfinite(d)) continue;
        std::snprintf(text, sizeof text, "%.*g", precision(random), d);
        ExpectNumberAsStrtod(text);
        std::snprintf(text, sizeof text, "%.*f", places(random), small(random) / 1000.0);
        ExpectNumberAsStrtod(text);
    }
}

TEST(JsonDocument, StructureIsKeptInOrderWithLaterMembersWinning)
{
    const std::string text = R"( {"a": [1, {"b": null}, [], "s"], "k": true, "k": false, "e": {}, "\u006b": 7} )";
    host::json::Document doc;
    std::string error;
    ASSERT_TRUE(doc.Parse(text, error)) << error;
    const host::json::Value root = doc.Root();
    ASSERT_TRUE(root.IsObject());
    EXPECT_EQ(root.Size(), 5u);
    std::string keys;
    for (host::json::Value m = root.First(); m; m = m.Next()) keys += std::string(m.Key()) + ",";
    EXPECT_EQ(keys, "a,k,k,e,k,");
    // The last member of a name is the one found, escaped names included.
    EXPECT_TRUE(root.Find("k").IsNumber());
    EXPECT_EQ(root.Find("k").Number(), 7);
    EXPECT_FALSE(root.Find("missing"));
    EXPECT_FALSE(root.Find("a").Find("b"));  // not an object

    const host::json::Value a = root.Find("a");
    ASSERT_TRUE(a.IsArray());
    EXPECT_EQ(a.Size(), 4u);
    EXPECT_EQ(a.Text(), R"([1, {"b": null}, [], "s"])");
    EXPECT_EQ(a.Offset(), text.find('['));
    host::json::Value e = a.First();
    EXPECT_EQ(e.Number(), 1);
    e = e.Next();
    EXPECT_TRUE(e.IsObject());
    EXPECT_TRUE(e.Find("b").IsNull());
    EXPECT_TRUE(e.Find("b"));
    e = e.Next();
    EXPECT_TRUE(e.IsArray());
    EXPECT_EQ(e.Size(), 0u);
    EXPECT_FALSE(e.First());
    e = e.Next();
    EXPECT_EQ(e.String(), "s");
    EXPECT_FALSE(e.Next());
    EXPECT_TRUE(root.Find("e").IsObject());
    EXPECT_EQ(root.Find("e").Size(), 0u);
    EXPECT_FALSE(root.Find("e").Next().Next());
}

TEST(JsonDocument, AnyDepthReads)
{
    constexpr int kDepth = 200000;
    const std::string text = std::string(kDepth, '[') + "1" + std::string(kDepth, ']');
    host::json::Document doc;
    std::string error;
    ASSERT_TRUE(doc.Parse(text, error)) << error;
    host::json::Value v = doc.Root();
    for (int i = 0; i < kDepth; ++i) {
        ASSERT_EQ(v.Size(), 1u);
        v = v.First();
    }
    EXPECT_EQ(v.Number(), 1);
    EXPECT_FALSE(Reads(std::string(kDepth, '[') + "1" + std::string(kDepth - 1, ']')));
}

// Damaged copies of real data: read exactly when a general JSON library accepts them.
TEST(JsonDocument, AcceptsExactlyWhatAGeneralLibraryAccepts)
{
    const std::string scene = testing_support::ReadResource("scene.json");
    ASSERT_TRUE(Reads(scene));
    // Whole documents of a few kilobytes from the scene data, compact and laid out.
    const nlohmann::json data = nlohmann::json::parse(scene);
    nlohmann::json part = {{"materials", data["materials"]}, {"templates", {data["templates"][0], data["templates"][1]}},
                           {"words", {"caf\u00e9 \"\u2713\"", 1.5e-3, -7, true, nullptr}}};
    const std::string samples[] = {part.dump(), part.dump(1)};
    const unsigned seed = testing_support::TestSeed("JsonDocument damage");
    std::mt19937 random(seed);
    const std::string bytes = "{}[]\",:.-+eE0123456789 \n\t\\u/abtnfrlsx\x01\x7f\x80\xbf\xc3\xe2\xed\xf0\xf4";
    int accepted = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string text = samples[i % 2];
        for (int n = 1 + int(random() % 3); n > 0; --n) {
            const size_t at = random() % text.size();
            switch (random() % 3) {
            case 0: text[at] = bytes[random() % bytes.size()]; break;
            case 1: text.erase(at, 1 + random() % 4); break;
            default: text.insert(at, 1, bytes[random() % bytes.size()]); break;
            }
        }
        const bool expected = nlohmann::json::accept(text);
        EXPECT_EQ(Reads(text), expected) << "damaged text: " << text;
        accepted += expected;
    }
    // Small edits of a whole document mostly break it; a few (inside a string or a number) do not.
    EXPECT_GT(accepted, 0);
}

}  // namespace
