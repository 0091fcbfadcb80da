/*
 * Checks conversion between UTF-16 text and the bytes of a code page in both directions, from one
 * table of known pairs. Characters or bytes without a counterpart are replaced, and a page that is
 * not supported raises.
 */
#include "platform/rtl/WideBytes.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    int codePage;
    std::u16string text;
    std::string bytes;
};

// Byte values from the published tables of each page.
const Case kCases[] = {
    {874, u"\u0E01\u0E32", "\xA1\xD2"},
    {932, u"\u65E5\u672C", "\x93\xFA\x96\x7B"},
    {932, u"A\uFF71", "A\xB1"},
    {936, u"\u4E2D\u6587", "\xD6\xD0\xCE\xC4"},
    {949, u"\uD55C", "\xC7\xD1"},
    {950, u"\u4E2D", "\xA4\xA4"},
    {1361, u"\uAC00", "\x88\x61"},
    {42, u"\uF041\u00B7", "\x41\xB7"},
    {1251, u"\u0416", "\xC6"},
    {1252, u"\u20AC", "\x80"},
};

TEST(WideBytesTest, TextAndBytesOfEveryPage)
{
    for (const Case& c : kCases) {
        EXPECT_TRUE(rtl::IsWideBytesCodePage(c.codePage)) << c.codePage;
        EXPECT_EQ(rtl::WideToBytes(c.text, c.codePage), c.bytes) << c.codePage;
        if (c.codePage != 42) {
            EXPECT_EQ(rtl::BytesToWide(c.bytes, c.codePage), c.text) << c.codePage;
        }
    }
}

TEST(WideBytesTest, WhatAPageCannotHoldIsReplaced)
{
    // The literal is split because 'b' would otherwise be read as another hex digit.
    EXPECT_EQ(rtl::WideToBytes(u"a\u0416b", 932), "a\x84\x47" "b");
    EXPECT_EQ(rtl::WideToBytes(u"a\u0E01b", 932), "a?b");
    EXPECT_EQ(rtl::WideToBytes(u"\u65E5", 874), "?");
    // Half of a surrogate pair is no character and becomes one question mark.
    EXPECT_EQ(rtl::WideToBytes(u"x\xD800y", 936), "x?y");
    // A lead byte without its second byte, and a byte the page leaves undefined.
    EXPECT_EQ(rtl::BytesToWide("a\x93", 932), u"a\uFFFD");
    EXPECT_EQ(rtl::BytesToWide("\xDB", 874), u"\uFFFD");
}

TEST(WideBytesTest, UnknownPagesAreRefused)
{
    for (const int page : {0, 1, 37, 65001}) {
        EXPECT_FALSE(rtl::IsWideBytesCodePage(page)) << page;
        EXPECT_THROW(rtl::WideToBytes(u"a", page), rtl::EInvalidArgument) << page;
        EXPECT_THROW(rtl::BytesToWide("a", page), rtl::EInvalidArgument) << page;
    }
}

}  // namespace
