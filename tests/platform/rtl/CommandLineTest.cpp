/*
 * Checks access to the program's arguments through ParamCount and ParamStr, which convert from the
 * system's UTF-8 to the ANSI code page, and ParamStrUtf8, which does not convert. The fixture
 * installs an argument list that is process-wide and clears it after each test.
 */
#include "platform/rtl/CommandLine.h"

#include "platform/rtl/Exceptions.h"

#include "tests/support/UsingCodePage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Hands args over as a program's argv would be, and forgets them afterwards.
class CommandLine : public ::testing::Test {
protected:
    void Use(std::vector<std::string> args)
    {
        args_ = std::move(args);
        argv_.clear();
        for (const std::string& arg : args_)
            argv_.push_back(arg.c_str());
        // The pointers refer to the strings in args_, so args_ is filled completely first and then
        // left alone. Both vectors are members and therefore outlive the call until TearDown has
        // run.
        rtl::SetCommandLine(int(argv_.size()), argv_.data());
    }
    void TearDown() override { rtl::SetCommandLine(0, nullptr); }

    std::vector<std::string> args_;
    std::vector<const char*> argv_;
};

TEST_F(CommandLine, ArgumentsAreNumberedAfterTheProgram)
{
    // The empty last argument still counts, giving three. Indexes past the end, and negative ones,
    // read as empty too.
    Use({"/opt/rivuve/rivuve", "/home/a/My", "Projects/a.KVX", ""});
    EXPECT_EQ(rtl::ParamCount(), 3);
    const std::vector<std::string> expected = {"/opt/rivuve/rivuve", "/home/a/My", "Projects/a.KVX", "", "", ""};
    for (int i = 0; i < int(expected.size()); ++i)
        EXPECT_EQ(rtl::ParamStr(i), expected[std::size_t(i)]) << i;
    EXPECT_EQ(rtl::ParamStr(-1), "");
}

TEST_F(CommandLine, NoneGivenIsNoArgument)
{
    EXPECT_EQ(rtl::ParamCount(), 0);
    EXPECT_EQ(rtl::ParamStr(0), "");
    Use({"rivuve"});
    EXPECT_EQ(rtl::ParamCount(), 0);
    EXPECT_EQ(rtl::ParamStr(1), "");
}

// UTF-8 from the system becomes ANSI; what the code page cannot hold is refused, naming the argument,
// and stays readable as the system gave it.
TEST_F(CommandLine, ArgumentsAreReadInTheAnsiCodePage)
{
    testsupport::UsingCodePage western(1252);
    Use({"rivuve", "Gr\xC3\xBC\xC3\x9F" "e.kvx", "\xE2\x82\xAC", "\xFF", "\xD0\x96.kvx"});
    EXPECT_EQ(rtl::ParamStr(1), "Gr\xFC\xDF" "e.kvx");
    EXPECT_EQ(rtl::ParamStr(2), "\x80");
    struct Case {
        int index;
        const char* named;
    };
    // Argument 3 is malformed UTF-8 and argument 4 starts with U+0416, which 1252 lacks. In the
    // message each appears with a question mark in place of the unreadable part.
    for (const Case& c : {Case{3, "\"?\""}, Case{4, "\"?.kvx\""}}) {
        try {
            rtl::ParamStr(c.index);
            ADD_FAILURE() << c.index << " was read";
        } catch (const rtl::EEncodingError& e) {
            EXPECT_NE(e.Message().find(c.named), std::string::npos) << e.Message();
        }
    }
    EXPECT_EQ(rtl::ParamStrUtf8(3), "\xFF");
    EXPECT_EQ(rtl::ParamStrUtf8(9), "");
}

}  // namespace
