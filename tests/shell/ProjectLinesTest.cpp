/*
 * Drives the classifier that judges project text one line at a time. A ProjectReadState is carried
 * from call to call: a header line switches its section, later lines are judged by that section,
 * and what they hold is left in the state for the caller to pick up. The return value says what
 * became of the line, and a line that means nothing in the current section leaves the section as
 * it was. Order therefore matters, above all in the info section, where a header already met is
 * plain text but a new one ends the section.
 */
#include "shell/ProjectLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

using shell::ClassifyProjectLine;
using shell::MaxInfoLines;
using shell::ProjectLineClass;
using shell::ProjectReadState;
using shell::ProjectSection;

TEST(ProjectLines, TrimmingTouchesBlanksOnly)
{
    // Only the space counts as a blank here. A tab stops the trimming, so "\t a \t" comes back
    // whole: its spaces lie inside the tabs.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"  a b  ", "a b"}, {"a b  ", "a b"}, {"  a b", "a b"}, {"a\t", "a\t"}, {"\ta", "\ta"},
        {"\t a \t", "\t a \t"}, {"   ", ""}, {"", ""}, {"x", "x"},
    };
    for (const auto& [text, trimmed] : cases)
        EXPECT_EQ(shell::BlanksTrimmed(text), trimmed) << '"' << text << '"';
}

TEST(ProjectLines, HeadersAreTrimmedAndMatchedInAnyCase)
{
    // One state serves all the calls, so each header has to replace the section left by the one
    // before.
    ProjectReadState state;
    EXPECT_EQ(ClassifyProjectLine("  [power]  ", state), ProjectLineClass::SectionHeader);
    EXPECT_EQ(state.Section, ProjectSection::Power);
    EXPECT_EQ(ClassifyProjectLine("[Data Rivuve Saver]", state), ProjectLineClass::SectionHeader);
    EXPECT_EQ(state.Section, ProjectSection::Data);
    // Any other text in brackets is an ordinary line of the current section.
    EXPECT_EQ(ClassifyProjectLine("[POWER ]", state), ProjectLineClass::Ignored);
    EXPECT_EQ(state.Section, ProjectSection::Data);
}

TEST(ProjectLines, SectionValues)
{
    struct Case {
        ProjectSection section;
        const char* line;
        ProjectLineClass result;
    };
    // The same text can count in one section and not in another: KW is taken under Power and
    // ignored under FileInfo. The currency mode is matched as text, not as a number, so "01" is
    // ignored although 1 would be a valid mode.
    const Case cases[] = {
        {ProjectSection::Power, " Kw ", ProjectLineClass::Taken},
        {ProjectSection::Power, "hp", ProjectLineClass::Taken},
        {ProjectSection::Power, "", ProjectLineClass::Ignored},
        {ProjectSection::Power, "WATT", ProjectLineClass::Ignored},
        {ProjectSection::CurrencyMode, "3", ProjectLineClass::Taken},
        {ProjectSection::CurrencyMode, "4", ProjectLineClass::Ignored},
        {ProjectSection::CurrencyMode, "01", ProjectLineClass::Ignored},
        {ProjectSection::Application, "cooling tower", ProjectLineClass::Taken},
        {ProjectSection::Application, "COMPRESSOR", ProjectLineClass::Ignored},
        {ProjectSection::Incentive, "", ProjectLineClass::Taken},
        {ProjectSection::CustomCurrency, "  ", ProjectLineClass::Ignored},
        {ProjectSection::FileInfo, "KW", ProjectLineClass::Ignored},
        {ProjectSection::None, "P005=A1-05=x;", ProjectLineClass::Ignored},
    };
    for (const Case& c : cases) {
        // The section is set directly and the state is new for each row, so neither a header line
        // nor the values of an earlier row can influence the result.
        ProjectReadState state;
        state.Section = c.section;
        EXPECT_EQ(ClassifyProjectLine(c.line, state), c.result) << c.line;
    }

    // Here one state passes through several sections, which shows that the values taken in one of
    // them are kept when the next one begins.
    ProjectReadState state;
    state.Section = ProjectSection::Power;
    ClassifyProjectLine("kw", state);
    EXPECT_TRUE(state.PowerInKW && state.PowerSeen);
    state.Section = ProjectSection::Application;
    ClassifyProjectLine("Cooling Tower", state);
    EXPECT_TRUE(state.ApplicationSeen);
    EXPECT_EQ(state.FileAppType, 3);
    state.Section = ProjectSection::CustomCurrency;
    // The leading blank is one of the five characters kept: blank, C, H, F, blank. Trimming before
    // the cut would let a letter of the next word in. The empty line that follows must not wipe
    // the text.
    ClassifyProjectLine(" CHF pounds", state);
    ClassifyProjectLine("", state);
    EXPECT_EQ(state.CustomCurrency, " CHF ");   // the last non-blank line, as written, cut to 5
}

TEST(ProjectLines, ParameterLines)
{
    struct Case {
        const char* line;
        ProjectLineClass result;
        int number;
        double value;
    };
    // Counted from 1, the group letter stands at position 6, its digit at 7, the id at 9 and 10,
    // and the value starts at 12. The "xx" in the P5 row is padding that keeps the group at
    // position 6. Eight value digits put the ';' at position 20, the last place where it is
    // accepted; nine push it to 21.
    const Case cases[] = {
        {"P005=A1-05=150.0;", ProjectLineClass::Parameter, 5, 150.0},
        {"  p073=a1-73=1;   ", ProjectLineClass::Parameter, 73, 1},
        {"P5:xxA1-05=-2;", ProjectLineClass::Parameter, 5, -2},     // ':' ends the number
        {"P005=A1-05#12345678;", ProjectLineClass::Parameter, 5, 12345678},   // position 11 is not examined
        {"P019=A1-19=0;", ProjectLineClass::Parameter, 19, 0},
        {"P005=A1-05=-0.25;", ProjectLineClass::Parameter, 5, -0.25},
        {"P005=A1-05=.5;", ProjectLineClass::Parameter, 5, 0.5},
        // Made of the accepted characters but not wholly a number.
        {"P005=A1-05=1.2.3;", ProjectLineClass::LineError, 0, 0},
        {"P005=A1-05=-;", ProjectLineClass::LineError, 0, 0},
        {"P005=A1-05=12-000;", ProjectLineClass::LineError, 0, 0},
        {"P005=A1-05=5-;", ProjectLineClass::LineError, 0, 0},
        {"P005=A1-05=--5;", ProjectLineClass::LineError, 0, 0},
        {"P005=A1-05=.;", ProjectLineClass::LineError, 0, 0},
        {"P100=A1-05=1;", ProjectLineClass::Parameter, 100, 1},
        {"P005=A1-05=150.0", ProjectLineClass::LineError, 0, 0},       // no ';'
        {"P000=A1-05=1;", ProjectLineClass::LineError, 0, 0},
        {"P=00=A1-05=1;", ProjectLineClass::LineError, 0, 0},         // no number at all
        {"P0055A1-05=1;", ProjectLineClass::LineError, 0, 0},         // a fifth character still a digit
        {"P0x5=A1-05=1;", ProjectLineClass::LineError, 0, 0},
        {"P005=A1-05=123456789;", ProjectLineClass::LineError, 0, 0},  // ';' after position 20
        {"P005=A1-05=12345678;", ProjectLineClass::Parameter, 5, 12345678},
        {"P005=A1-05=;", ProjectLineClass::LineError, 0, 0},
        {"P005=A1-05=1,5;", ProjectLineClass::LineError, 0, 0},
        {"P005=B2-05=1;", ProjectLineClass::Ignored, 0, 0},   // another group
        {"X005=A1-05=1;", ProjectLineClass::Ignored, 0, 0},
        {"P005=A1-5=1;", ProjectLineClass::Ignored, 0, 0},
        {"P005=A1-05", ProjectLineClass::Ignored, 0, 0},      // shorter than 12
        // A number of other than three digits moves the fields away from their positions.
        {"P0001=A1-01=24;", ProjectLineClass::Unplaced, 0, 0},
        {"P74=A1-74=1;", ProjectLineClass::Unplaced, 0, 0},
        {" p7:a1-07=1; ", ProjectLineClass::Unplaced, 0, 0},
        {"P74=B2-74=1;", ProjectLineClass::Ignored, 0, 0},    // another group
        {"P=A1-74=1;", ProjectLineClass::Ignored, 0, 0},
        {"P74=A1-7", ProjectLineClass::Ignored, 0, 0},
        {"", ProjectLineClass::Ignored, 0, 0},
    };
    for (const Case& c : cases) {
        ProjectReadState state;
        state.Section = ProjectSection::Data;
        EXPECT_EQ(ClassifyProjectLine(c.line, state), c.result) << c.line;
        // The number and value columns are compared for accepted parameters alone; in the other
        // rows their zeros are fillers.
        if (c.result == ProjectLineClass::Parameter) {
            EXPECT_EQ(state.Param.Number, c.number) << c.line;
            EXPECT_EQ(state.Param.Value, c.value) << c.line;
            EXPECT_EQ(state.Param.Group, 'A');
            EXPECT_EQ(state.Param.GroupDigit, '1');
        }
    }

    ProjectReadState state;
    state.Section = ProjectSection::Data;
    // The number after P and the id after the group are separate fields and may differ, here 5 and
    // 7. The id is kept both as a number and as written, with its leading zero.
    ClassifyProjectLine("P005=A1-07=1;", state);
    EXPECT_EQ(state.Param.Id, 7);
    EXPECT_EQ(state.Param.IdText, "07");
}

TEST(ProjectLines, InfoTakesLinesVerbatimUpToTheLimit)
{
    // The power header has to come first: once it has been met, the same text inside [INFO] is
    // customer text and no longer a header.
    ProjectReadState state;
    ClassifyProjectLine("[POWER]", state);
    ClassifyProjectLine("[INFO]", state);
    EXPECT_EQ(ClassifyProjectLine("", state), ProjectLineClass::Taken);
    // A company may be called so: the file had its power section already.
    EXPECT_EQ(ClassifyProjectLine("[POWER]", state), ProjectLineClass::Taken);
    EXPECT_EQ(state.Section, ProjectSection::Info);
    ClassifyProjectLine("  " + std::string(70, 'x'), state);
    EXPECT_EQ(ClassifyProjectLine(" [info]", state), ProjectLineClass::Taken);
    // Four lines are stored by now, so these ten fill places 5 to 14 and reach the limit.
    for (int i = 5; i <= 14; ++i)
        ClassifyProjectLine("line " + std::to_string(i), state);
    EXPECT_EQ(ClassifyProjectLine("line 15", state), ProjectLineClass::Ignored);
    EXPECT_EQ(ClassifyProjectLine("[POWER]", state), ProjectLineClass::Ignored);
    EXPECT_EQ(state.InfoCount, 14);
    EXPECT_EQ(state.InfoLines[1], "");
    EXPECT_EQ(state.InfoLines[2], "[POWER]");
    EXPECT_EQ(state.InfoLines[3], "  " + std::string(58, 'x'));
    EXPECT_EQ(state.InfoLines[4], " [info]");
    EXPECT_EQ(state.InfoLines[14], "line 14");
    // The array has a place beyond the limit, and the lines that came too late must not spill into
    // it.
    EXPECT_TRUE(state.InfoLines[15].Empty());
    EXPECT_EQ(state.Section, ProjectSection::Info);
    // The header alone does not set this flag; a KW or HP line under it would.
    EXPECT_FALSE(state.PowerSeen);
}

// A hand-edited file need not keep [INFO] last: the header of a section it has not had yet ends [INFO],
// before the limit of lines as after it.
TEST(ProjectLines, InfoEndsAtTheHeaderOfASectionNotYetRead)
{
    // One line leaves room in the section, while two more than the limit have filled it and had
    // lines ignored. The new header must be recognised in both situations.
    for (int lines : {1, MaxInfoLines + 2}) {
        SCOPED_TRACE(lines);
        ProjectReadState state;
        ClassifyProjectLine("[INFO]", state);
        for (int i = 1; i <= lines; ++i)
            ClassifyProjectLine("line " + std::to_string(i), state);
        EXPECT_EQ(ClassifyProjectLine("  [Power] ", state), ProjectLineClass::SectionHeader);
        EXPECT_EQ(ClassifyProjectLine("kw", state), ProjectLineClass::Taken);
        EXPECT_TRUE(state.PowerSeen);
        EXPECT_TRUE(state.PowerInKW);
        // For the longer run the count stops at the limit, and the switch to another section must
        // not reset it.
        EXPECT_EQ(state.InfoCount, std::min(lines, MaxInfoLines));
        EXPECT_EQ(state.InfoLines[1], "line 1");
        // Outside [INFO] a header read before opens its section again, as it always did.
        EXPECT_EQ(ClassifyProjectLine("[INFO]", state), ProjectLineClass::SectionHeader);
        EXPECT_EQ(state.Section, ProjectSection::Info);
    }
}

}  // namespace
