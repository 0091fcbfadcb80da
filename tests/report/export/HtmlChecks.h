#pragma once
// Checks of written HTML files through outside readers: tidy's verdict, the cells' texts as an HTML
// parser reads them, and the pictures an img tag names, decoded with the size the tag gives.

#include "tests/support/RunTool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace export_test {

// tidy finds no error; warnings (exit status 1) are allowed.
inline void ExpectTidyClean(const std::string& path)
{
    const testsupport::ToolResult tidy = testsupport::RunTool({"tidy", "-q", "-e", path}, {},
                                                              testsupport::ToolErrors::Joined);
    EXPECT_GE(tidy.exitCode, 0) << path;
    EXPECT_LT(tidy.exitCode, 2) << path << ":\n" << tidy.output;
}

// The text of every cell that holds something, in document order, as xmllint's HTML parser reads it.
inline std::vector<std::string> CellTexts(const std::string& path)
{
    const testsupport::ToolResult count =
        testsupport::RunTool({"xmllint", "--html", "--xpath", "count(//td[node()])", path});
    EXPECT_EQ(count.exitCode, 0) << path;
    std::vector<std::string> texts;
    const int cells = std::atoi(count.output.c_str());
    for (int i = 1; i <= cells; ++i) {
        const testsupport::ToolResult text = testsupport::RunTool(
            {"xmllint", "--html", "--xpath", "string((//td[node()])[" + std::to_string(i) + "])", path});
        // xmllint ends a string result with a line feed only when it is not empty.
        std::string read = text.output;
        if (!read.empty() && read.back() == '\n')
            read.pop_back();
        texts.push_back(read);
    }
    return texts;
}

// The values of one attribute of every element of a kind, in document order.
inline std::vector<std::string> Attributes(const std::string& html, const std::string& element,
                                           const std::string& attribute)
{
    std::vector<std::string> values;
    const std::string open = "<" + element + " ";
    const std::string key = " " + attribute + "=\"";
    for (std::size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
        const std::size_t end = html.find('>', at);
        const std::size_t found = html.find(key, at);
        if (found == std::string::npos || found > end)
            continue;
        const std::size_t start = found + key.size();
        values.push_back(html.substr(start, html.find('"', start) - start));
    }
    return values;
}

// "WIDTHxHEIGHT" of a picture file as ImageMagick decodes it.
inline std::string DecodedSize(const std::string& path)
{
    const testsupport::ToolResult identify = testsupport::RunTool({"identify", "-format", "%wx%h", path});
    EXPECT_EQ(identify.exitCode, 0) << path;
    return identify.output;
}

}  // namespace export_test
