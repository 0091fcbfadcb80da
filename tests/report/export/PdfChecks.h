#pragma once
// Checks of written PDF bytes: the cross-reference table against the objects it points at, and the
// outside tools (qpdf, pdfinfo, pdffonts, pdftotext) run on a file.

#include "tests/support/RunTool.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace export_test {

// The lines of the cross-reference table after its header, each with its CR LF.
inline std::vector<std::string> XrefLines(const std::string& pdf)
{
    std::vector<std::string> lines;
    const std::size_t xref = pdf.rfind("\r\nxref\r\n");
    if (xref == std::string::npos)
        return lines;
    std::size_t start = pdf.find("\r\n", xref + 7) + 2;  // past the "0 n" line
    for (;;) {
        const std::size_t end = pdf.find("\r\n", start);
        if (end == std::string::npos || pdf.compare(start, 7, "trailer") == 0)
            break;
        lines.push_back(pdf.substr(start, end + 2 - start));
        start = end + 2;
    }
    return lines;
}

// Every entry is 20 bytes and points at the header line of its own object; the count line, /Size and
// startxref agree with the table. Failures name the entry.
inline void ExpectConsistentXref(const std::string& pdf)
{
    ASSERT_EQ(pdf.compare(0, 8, "%PDF-1.5"), 0);
    const std::vector<std::string> lines = XrefLines(pdf);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "0000000000 65535 f\r\n");
    const std::size_t entries = lines.size() - 1;
    for (std::size_t n = 1; n <= entries; ++n) {
        const std::string& line = lines[n];
        ASSERT_EQ(line.size(), 20u) << "entry " << n;
        EXPECT_EQ(line.substr(10), " 00000 n\r\n") << "entry " << n;
        const std::size_t offset = std::stoull(line.substr(0, 10));
        const std::string header = std::to_string(n) + " 0 obj\r\n";
        EXPECT_EQ(pdf.compare(offset, header.size(), header), 0) << "entry " << n << " at " << offset;
    }
    const std::size_t xref = pdf.rfind("\r\nxref\r\n") + 2;
    EXPECT_NE(pdf.find("xref\r\n0 " + std::to_string(entries + 1) + "\r\n", xref), std::string::npos);
    EXPECT_NE(pdf.find("/Size " + std::to_string(entries + 1) + "\r\n", xref), std::string::npos);
    EXPECT_NE(pdf.find("startxref\r\n" + std::to_string(xref) + "\r\n%%EOF\r\n", xref), std::string::npos);
}

// The output of a tool run on the file, which must succeed.
inline std::string ToolOutput(const std::vector<std::string>& argv)
{
    const testsupport::ToolResult result = testsupport::RunTool(argv, {}, testsupport::ToolErrors::Joined);
    EXPECT_EQ(result.exitCode, 0) << argv[0] << ": " << result.output;
    return result.output;
}

// qpdf finds no error and nothing to warn about.
inline void ExpectQpdfClean(const std::string& path, const std::vector<std::string>& options = {})
{
    std::vector<std::string> argv{"qpdf"};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.push_back("--check");
    argv.push_back(path);
    const testsupport::ToolResult result = testsupport::RunTool(argv, {}, testsupport::ToolErrors::Joined);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("No syntax or stream encoding errors found"), std::string::npos) << result.output;
}

// The value of a "Key:" line of pdfinfo, blanks after the colon dropped.
inline std::string InfoField(const std::string& info, const std::string& key)
{
    const std::string text = "\n" + info;
    const std::size_t at = text.find("\n" + key + ":");
    if (at == std::string::npos)
        return "<missing " + key + ">";
    std::size_t start = at + key.size() + 2;
    while (start < text.size() && text[start] == ' ')
        ++start;
    return text.substr(start, text.find('\n', start) - start);
}

}  // namespace export_test
