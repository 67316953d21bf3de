// Windows-1251 texts, widths in characters and case folding.
#include <gtest/gtest.h>

#include "store/codepage.h"

namespace {

using namespace store;

// Takes ints because byte values above 0x7F would be a narrowing error in a braced list of signed
// chars; the cast turns them into raw bytes one at a time.
std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int c : b) s.push_back(static_cast<char>(c));
    return s;
}

TEST(Codepage, RussianTextGoesToWindows1251AndBack) {
    const struct { const char* utf8; std::string cp; } cases[] = {
        {"Лист", Bytes({0xCB, 0xE8, 0xF1, 0xF2})},
        {"кв.м", Bytes({0xEA, 0xE2, '.', 0xEC})},
        {"Ёё", Bytes({0xA8, 0xB8})},
        {"№ 5", Bytes({0xB9, ' ', '5'})},
        {"€", Bytes({0x88})},
        {"1,4", "1,4"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToCp1251(c.utf8), c.cp) << c.utf8;
        // The way back must give the same UTF-8: Cyrillic letters grow from one byte to two, while
        // ASCII such as the point in "кв.м" stays one byte.
        EXPECT_EQ(Cp1251ToUtf8(c.cp), c.utf8) << c.utf8;
    }
}

TEST(Codepage, WhatWindows1251CannotHoldBecomesAQuestionMark) {
    // One mark stands for one character, not for one byte: each of these two takes three bytes in
    // UTF-8, and the emoji below takes four.
    EXPECT_EQ(Utf8ToCp1251("日本"), "??");
    EXPECT_EQ(Utf8ToCp1251("a😀b"), "a?b");
    EXPECT_EQ(Utf8ToCp1251("Ω=1"), "?=1");
    // Broken UTF-8: every stray byte is one character.
    EXPECT_EQ(Utf8ToCp1251(Bytes({'x', 0xC3, 'y', 0xFF})), "x?y?");
    // A malformed sequence is not swallowed whole: its three bytes give three marks.
    EXPECT_EQ(Utf8ToCp1251(Bytes({0xE0, 0x80, 0x80})), "???");   // overlong
    EXPECT_EQ(Utf8ToCp1251(Bytes({0xED, 0xA0, 0x80})), "???");   // surrogate
    // The one unassigned byte of Windows-1251.
    EXPECT_EQ(Cp1251ToUtf8(Bytes({'a', 0x98, 'b'})), "a?b");
}

TEST(Codepage, EveryAssignedByteRoundTrips) {
    for (int b = 1; b < 256; ++b) {
        // 0x98 decodes to "?", which encodes as 0x3F, so it cannot come back as itself.
        if (b == 0x98) continue;
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(one)), one) << b;
    }
}

TEST(Codepage, ValidUtf8IsEveryWellFormedSequenceAndNothingElse) {
    const struct { std::string text; bool valid; } cases[] = {
        {"", true},
        {"node;qty", true},
        {"Врезка № 5", true},
        {Bytes({0xEF, 0xBF, 0xBD}), true},             // U+FFFD itself
        {Bytes({0xF0, 0x9F, 0x98, 0x80}), true},       // four bytes
        {Bytes({0xF4, 0x8F, 0xBF, 0xBF}), true},       // U+10FFFF
        {Bytes({0x80}), false},                        // a lone continuation
        {Bytes({0xD0}), false},                        // cut short at the end
        {Bytes({0xD0, 'a'}), false},                   // no continuation
        {Bytes({0xC0, 0x80}), false},                  // overlong two bytes
        {Bytes({0xE0, 0x80, 0x80}), false},            // overlong three bytes
        {Bytes({0xF0, 0x80, 0x80, 0x80}), false},      // overlong four bytes
        {Bytes({0xED, 0xA0, 0x80}), false},            // a surrogate
        {Bytes({0xF4, 0x90, 0x80, 0x80}), false},      // past U+10FFFF
        {Bytes({0xF8, 0x88, 0x80, 0x80, 0x80}), false},
        {Utf8ToCp1251("Лист"), false},                 // Windows-1251 bytes
    };
    // PrintToString escapes unprintable bytes, so a failing case can be read in the message.
    for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.valid) << ::testing::PrintToString(c.text);
}

TEST(Codepage, WidthsCountCharacters) {
    EXPECT_EQ(Utf8Length("Герметик"), 8u);
    // The cut counts characters: six letters here are twelve bytes, and a cut at six bytes would
    // leave only "Гер".
    EXPECT_EQ(Utf8Left("Герметик", 6), "Гермет");
    EXPECT_EQ(Utf8Left("abc", 10), "abc");
    EXPECT_EQ(FitToField("Профиль угловой", 7), "Профиль");
    // Characters without a Windows-1251 byte still count as one each, so width 3 gives three
    // marks.
    EXPECT_EQ(FitToField("日本語テキスト", 3), "???");
    EXPECT_EQ(FitToField("12345678", 6), "123456");
}

TEST(Codepage, CaseFoldingCoversCyrillic) {
    EXPECT_EQ(FoldCase("ИВАНОВ Ёлкин Іван Ґанок ABC"), "иванов ёлкин іван ґанок abc");
    EXPECT_EQ(CompareText("Петров", "ПЕТРОВ", true), 0);
    EXPECT_NE(CompareText("Петров", "ПЕТРОВ", false), 0);
    EXPECT_LT(CompareText("абв", "абг", false), 0);
    // Unfolded, capital Б has a lower code than small а and would sort first, so folding has to
    // come before the comparison.
    EXPECT_GT(CompareText("Б", "а", true), 0);
    EXPECT_TRUE(StartsWithText("Сидоров", "сид", true));
    EXPECT_FALSE(StartsWithText("Сидоров", "сид", false));
    EXPECT_FALSE(StartsWithText("Си", "сид", true));
    EXPECT_TRUE(StartsWithText("anything", "", true));
}

} // namespace
