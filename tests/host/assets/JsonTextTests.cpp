// JsonText: the nesting limit and numbers out of range, for every value kind.
#include "host/assets/JsonText.h"

#include <gtest/gtest.h>

namespace {

using host::ParseJsonText;

TEST(JsonText, NestingIsLimitedForArraysAndObjectsAlike) {
    const int limit = host::kMaxJsonDepth;
    // Builds n nested empty arrays: arrays(2) is "[[]]", so the deepest value is itself an array
    // at level n.
    auto arrays = [](int n) { return std::string(n, '[') + std::string(n, ']'); };
    // Builds n objects around one scalar: objects(2) is {"a":{"a":1}}. As objects(limit) must
    // pass, the inner 1 does not count as a level.
    auto objects = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += "{\"a\":";
        s += "1";
        for (int i = 0; i < n; ++i) s += "}";
        return s;
    };
    EXPECT_TRUE(ParseJsonText(arrays(limit), "f.json").ok);
    EXPECT_TRUE(ParseJsonText(objects(limit), "f.json").ok);
    // One level past the limit must fail for both bracket kinds, and a million brackets must end
    // in the same ordinary error instead of exhausting the stack.
    for (const std::string& text : {arrays(limit + 1), objects(limit + 1), arrays(1'000'000)}) {
        host::JsonText r = ParseJsonText(text, "f.json");
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find("values nested more than " + std::to_string(limit) + " deep"),
                  std::string::npos)
            << r.error;
    }
}

TEST(JsonText, NumbersOutOfRangeBecomeNullAndTheRestStays) {
    // A 1 and 400 zeros, 401 characters: past the largest double (about 1.8e308) without any
    // exponent to give it away.
    const std::string longNumber = "1" + std::string(400, '0');
    host::JsonText r = ParseJsonText(
        "{\"a\": [1, 1e999, -1E+400], \"b/c\": " + longNumber + ", \"d\": 2.5e-400, \"e\": \"1e999\"}",
        "t.json");
    ASSERT_TRUE(r.ok) << r.error;
    // 2.5e-400 is too small rather than too large and becomes 0.0 with no problem recorded; the
    // quoted "1e999" is text and stays.
    EXPECT_EQ(r.value,
              nlohmann::json::parse(R"({"a": [1, null, null], "b/c": null, "d": 0.0, "e": "1e999"})"));
    ASSERT_EQ(r.problems.size(), 3u);
    EXPECT_EQ(r.problems[0], "t.json: /a/1: the number 1e999 is out of range; the value is left out");
    EXPECT_EQ(r.problems[1], "t.json: /a/2: the number -1E+400 is out of range; the value is left out");
    // Long numbers are cut short in the message, and the pointer escapes the key.
    EXPECT_EQ(r.problems[2],
              "t.json: /b~1c: the number 100000000000000000000000... (401 characters) is out of "
              "range; the value is left out");

    // A syntax error after a blanked number still points at the right line and column.
    host::JsonText broken = ParseJsonText("[1e999,\n 2,\n ]", "t.json");
    EXPECT_FALSE(broken.ok);
    EXPECT_NE(broken.error.find("line 3, column 2"), std::string::npos) << broken.error;

    // Three bad numbers above still gave ok; a hundred in one text make the whole parse fail.
    std::string many = "[";
    for (int i = 0; i < 100; ++i) many += "1e999,";
    many += "1]";
    EXPECT_FALSE(ParseJsonText(many, "t.json").ok);
}

TEST(JsonText, CommentsOnlyWhenAsked) {
    // The newline ends the comment; without it the closing brace would be part of the comment.
    const std::string text = "{\"a\": 1 // one\n}";
    EXPECT_FALSE(ParseJsonText(text, "t.json").ok);
    host::JsonTextOptions options;
    options.comments = true;
    EXPECT_EQ(ParseJsonText(text, "t.json", options).value["a"], 1);
}

}  // namespace
