/*
 * Opens whole project files and checks what reaches the parameter table, the settings, the field
 * windows, the registry and the message boxes. Most tests take the default project, swap some
 * lines, write the result to a scratch folder and read it through Open or through Load with one
 * mode. Check mode reports faults and stores nothing, Live mode stores as it reads, and Open
 * combines both passes while showing each fault once. The settings and tables are globals that
 * keep their values between reads within a test, so tests plant values beforehand to tell what was
 * loaded from what was left alone. Dialog answers are scripted and the boxes shown are recorded,
 * which is why loops renew the script before comparing messages.
 */
#include "tests/shell/ProjectFixture.h"

#include "platform/rtl/Exceptions.h"
#include "platform/registry/Registry.h"
#include "platform/services/Sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace {

using namespace shell_test;
using analysis::ParamTable;
using shell::LoadMode;

// The helpers build a project text in memory, store it and give back its path. Write uses one
// fixed name, so a second call within a test replaces the file of the first.
class ProjectReader : public ProjectTest {
protected:
    // The default fan project with whole lines replaced ("" removes the line's text, not the line).
    std::string Project(std::initializer_list<std::pair<std::string, std::string>> replacements = {}) const
    {
        std::string text = testsupport::ReadBytes(Fixture("default-fan.kvx"));
        // Replacements run in order on the text already changed, and each one alters the first
        // match alone.
        for (const auto& [from, to] : replacements) {
            // The line ends on both sides make this a whole-line match, so replacing "1" cannot
            // hit a 1 inside a parameter line. The very first line of the file has no line end
            // before it and cannot be replaced this way.
            const std::string line = "\r\n" + from + "\r\n";
            const size_t at = text.find(line);
            // A line that is not found fails the test; otherwise the test would go on with an
            // unchanged project and could pass for the wrong reason.
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos)
                text.replace(at, line.size(), "\r\n" + to + "\r\n");
        }
        return text;
    }
    std::string Write(const std::string& text)
    {
        scratch.WriteFile("project.kvx", text);
        return scratch.Path("project.kvx");
    }
    std::string RegistryValue(const std::string& item)
    {
        // The store is opened anew on each call. The default "absent" tells an item that was never
        // written from one holding a value such as "0".
        win::TRegIniFile store("SOFTWARE\\PELLAWINSBRY\\ZEL\\SETUP");
        return store.ReadString("PROGRAM", item, "absent");
    }
    // Rebuilds a parameter line exactly as the default project has it, blanks included, because
    // Project matches whole lines. Param(5, "150.0;") gives "P005=A1-05=150.0;" followed by 9
    // blanks of padding and 7 more. The field may have at most 15 characters, since the padding
    // length is an unsigned subtraction.
    static std::string Param(int number, const std::string& field)
    {
        char head[16];
        std::snprintf(head, sizeof head, "P%03d=A1-%02d=", number, number);
        return head + field + std::string(15 - field.size(), ' ') + "       ";
    }
};

TEST_F(ProjectReader, ReadsBackWhatWasSaved)
{
    // The texts include an empty one, one with leading blanks and one that looks like a header.
    // All must come back unchanged, the last because the info section is already open when it is
    // read.
    windows.customer = {"Jane Roe", "", "  Example Mills", "[INFO]", "AB1 2CD", "Utopia", "1", "2", "j@x", "Fan 3"};
    windows.titles = {"Booster", "Bypass"};
    // A value that the scale's decimals (1 and 3) would change keeps the decimals it has.
    ParamTable[5]->Value = 123.456f;
    ParamTable[20]->Value = 0.9512f;
    ParamTable[21]->Value = 0.95123f;
    ParamTable[73]->Value = 0;
    analysis::PowerInKW = true;
    analysis::CurrencyMode = 3;
    analysis::CustomCurrency = "CHF";
    ASSERT_TRUE(Save("saved.kvx"));

    // The saved values are kept aside and everything is set to something else, so that a read that
    // stored nothing could not pass.
    const FieldWindows written = windows;
    windows = FieldWindows();
    analysis::DefineAllParams();   // built-in values again
    analysis::PowerInKW = false;
    analysis::CurrencyMode = 1;
    analysis::CustomCurrency = "-";
    ASSERT_TRUE(Open(scratch.Path("saved.kvx")));

    // The one message comes from the save; opening the file adds none.
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Estimation Saved!"});
    // Exact comparison is intended: the decimal text in the file has to lead back to the very same
    // float.
    EXPECT_EQ(ParamTable[5]->Value, 123.456f);
    EXPECT_EQ(ParamTable[20]->Value, 0.9512f);
    EXPECT_EQ(ParamTable[21]->Value, 0.95123f);
    EXPECT_EQ(ParamTable[73]->Value, 0);
    EXPECT_EQ(ParamTable[9]->Value, 12000);
    EXPECT_TRUE(analysis::PowerInKW);
    EXPECT_EQ(analysis::CurrencyMode, 3);
    EXPECT_EQ(analysis::CustomCurrency, "CHF");
    EXPECT_EQ(analysis::FileAppType, 1);
    EXPECT_EQ(windows.customer, written.customer);
    EXPECT_EQ(analysis::Custom1Title, "Booster");
    EXPECT_EQ(analysis::Custom2Title, "Bypass");
    // In mode 3 the symbol is the custom currency text, and the subunit is that text with "/100"
    // added.
    EXPECT_EQ(analysis::CurrencySymbol, "CHF");
    EXPECT_EQ(analysis::CurrencySubunit, "CHF/100");
    EXPECT_EQ(windows.currencyChecks, std::vector{shell::CurrencyButton::CUR004});
    EXPECT_EQ(windows.customCurrencyEdit, "CHF");
    EXPECT_EQ(windows.powerChecks, std::vector{shell::PowerButton::KW});
    EXPECT_EQ(RegistryValue("PS"), "1");
    EXPECT_EQ(RegistryValue("CS"), "3");
    EXPECT_EQ(RegistryValue("CC"), "CHF");
}

TEST_F(ProjectReader, CheckPassStoresNothing)
{
    // Each replaced line differs from what is loaded at the moment, so anything stored by the
    // check pass would show up below.
    const std::string path = Write(Project({{"FAN", "PUMP"},
                                            {"HP", "KW"},
                                            {"1", "2"},
                                            {"-", "EUR"},
                                            {Param(5, "150.0;"), Param(5, "300.0;")},
                                            {Param(1, "24;"), Param(1, "8;")},
                                            {"Jane Roe", "Someone Else"}}));
    // Planted value: the file's first info line is a different text.
    analysis::InfoLines[1] = "kept";
    analysis::FileAppType = 1;
    EXPECT_TRUE(Load(path, LoadMode::Check));

    EXPECT_TRUE(dialogs.Asked().empty());
    // The file says 300 for parameter 5 and 8 for parameter 1, yet both the table and its shadow
    // copy keep the old numbers.
    EXPECT_EQ(ParamTable[5]->Value, 150);
    EXPECT_EQ(analysis::ShadowParamTable[5]->Value, 150);
    EXPECT_EQ(analysis::ShadowParamTable[1]->Value, 24);
    EXPECT_FALSE(analysis::PowerInKW);
    EXPECT_EQ(analysis::CurrencyMode, 1);
    EXPECT_EQ(analysis::CustomCurrency, "-");
    EXPECT_EQ(analysis::FileAppType, 1);
    EXPECT_EQ(analysis::InfoLines[1], "kept");
    EXPECT_TRUE(windows.currencyChecks.empty() && windows.powerChecks.empty());
    EXPECT_EQ(windows.customer[0], "");
    // The settings are not written to the registry either, so the item does not exist yet.
    EXPECT_EQ(RegistryValue("PS"), "absent");

    // The live pass then takes it all.
    EXPECT_TRUE(Load(path, LoadMode::Live));
    EXPECT_EQ(ParamTable[5]->Value, 300);
    EXPECT_EQ(ParamTable[1]->Value, 8);
    EXPECT_TRUE(analysis::PowerInKW);
    EXPECT_EQ(analysis::CurrencyMode, 2);
    EXPECT_EQ(analysis::CustomCurrency, "EUR");
    EXPECT_EQ(analysis::FileAppType, 2);
    EXPECT_EQ(analysis::InfoLines[1], "Someone Else");
    EXPECT_EQ(analysis::CurrencySymbol, "\xA3");
    EXPECT_EQ(analysis::CurrencySubunit, "Pence");
}

TEST_F(ProjectReader, SettingsAreReadInAnyCaseBetweenBlanks)
{
    // The header has blanks around it and is in lower case, the unit has a leading blank and mixed
    // case, and the application is in lower case.
    const std::string path = Write(Project({{"[POWER]", "   [power]  "}, {"HP", " Kw"}, {"FAN", "cooling tower"}}));
    EXPECT_TRUE(Open(path));
    EXPECT_TRUE(dialogs.Asked().empty());
    EXPECT_TRUE(analysis::PowerInKW);
    EXPECT_EQ(analysis::FileAppType, 3);
}

TEST_F(ProjectReader, CurrencyModesFillSymbolSubunitAndButtons)
{
    struct Case {
        const char* mode;
        const char* symbol;
        const char* subunit;
        shell::CurrencyButton button;
    };
    // The symbols are single bytes of the Windows 1252 code page, where 0x80 is the euro sign and
    // 0xA3 the pound sign. Mode 3 shows the project's own custom text, here "-".
    const Case cases[] = {
        {"0", "\x80", "Cents", shell::CurrencyButton::CUR001},
        {"1", "$", "Cents", shell::CurrencyButton::CUR002},
        {"2", "\xA3", "Pence", shell::CurrencyButton::CUR003},
        {"3", "-", "-/100", shell::CurrencyButton::CUR004},
    };
    for (const Case& c : cases) {
        // The button checks are collected in lists, so without a fresh object the second row would
        // find the button of the first one as well.
        windows = FieldWindows();
        EXPECT_TRUE(Open(Write(Project({{"1", c.mode}}))));
        EXPECT_EQ(analysis::CurrencySymbol, c.symbol);
        EXPECT_EQ(analysis::CurrencySubunit, c.subunit);
        EXPECT_EQ(windows.currencyChecks, std::vector{c.button});
        // The edit field is filled in mode 3 alone; in the other modes it keeps the "unset" it
        // started with.
        EXPECT_EQ(windows.customCurrencyEdit, c.button == shell::CurrencyButton::CUR004 ? "-" : "unset");
        EXPECT_EQ(windows.powerChecks, std::vector{shell::PowerButton::HP});
        EXPECT_EQ(RegistryValue("CS"), c.mode);
        EXPECT_EQ(RegistryValue("PS"), "0");
    }
}

// What a file lacks is said in one error box: one missing part in its own words, several each named
// once, in order, with the refusal after them.
TEST_F(ProjectReader, MissingSectionsAreReportedInOneBoxInOrder)
{
    EXPECT_FALSE(Open(Fixture("currency-mode-4.kvx")));
    // With a single part missing, the refusal follows on the same line after a blank. With
    // several, each part and the refusal get a line of their own, as in the cases below.
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Currency Mode Information is Missing! Unable to load this file."});
    EXPECT_EQ(dialogs.Asked()[0].type, unsigned(win::MB_OK | win::MB_ICONERROR));

    struct Case {
        const char* text;
        const char* message;
    };
    // A section's header is not enough for the application: its value must be read too. In the
    // first case the second [APPLICATION] is info text and FAN after it as well, so the
    // application still counts as missing.
    const Case cases[] = {
        // Inside [INFO] the header of a section read before is a customer text.
        {"[APPLICATION]\r\n[INFO]\r\n[APPLICATION]\r\nFAN\r\n",
         "Application Information is Missing!\nPower Mode Information is Missing!\n"
         "Currency Mode Information is Missing!\nParameter Information is Missing!\nUnable to load this file."},
        {"[APPLICATION]\r\nPUMP\r\n[CURRENCY MODE]\r\n1\r\n",
         "Power Mode Information is Missing!\nParameter Information is Missing!\nUnable to load this file."},
        {"\x7f\x45\x4c\x46\x02\x01\x01 no project at all \xff\xfe\r\n\r\n",
         "Application Information is Missing!\nPower Mode Information is Missing!\n"
         "Currency Mode Information is Missing!\nParameter Information is Missing!\nUnable to load this file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        dialogs = win::ScriptedDialogs();
        EXPECT_FALSE(Load(Write(c.text), LoadMode::Live));
        EXPECT_EQ(MessageTexts(), std::vector<std::string>{c.message});
    }
}

TEST_F(ProjectReader, MissingIncentiveMeansAYearlyIncentive)
{
    // The value must start as 1, or the 0 found afterwards would prove nothing about the read.
    ASSERT_EQ(ParamTable[73]->Value, 1);
    EXPECT_TRUE(Open(Write(Project({{"[INCENTIVE]", ""}}))));
    EXPECT_TRUE(dialogs.Asked().empty());
    EXPECT_EQ(ParamTable[73]->Value, 0);
}

// An out-of-range value is reported once, as such, and the parameter takes its built-in value rather
// than the one of the project open before.
TEST_F(ProjectReader, ValueOutOfRangeIsReportedOnceAndTakesTheBuiltInValue)
{
    // 300 stands for the project open before. The 150 found at the end is then clearly the
    // built-in value and not one that was left over.
    ParamTable[5]->Value = 300;
    EXPECT_TRUE(Open(Write(Project({{Param(5, "150.0;"), "P005=A1-05=20000.0;"}}))));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Parameter A1-05 out of range !"});
    // A range message has the error icon, while a line error has the question icon; both offer
    // Cancel.
    EXPECT_EQ(dialogs.Asked()[0].type, unsigned(win::MB_OKCANCEL | win::MB_ICONERROR));
    EXPECT_EQ(ParamTable[5]->Value, 150);
}

TEST_F(ProjectReader, LineErrorsNameTheLine)
{
    // Parameter 5 is line 30 of the file.
    const char* lines[] = {"P005=A1-05=150.0", "P000=A1-05=1;", "P005=A1-05=123456789;"};
    // The lines fail in different ways: no ';', parameter number 0, and a ';' that comes too late.
    // Swapping one line for another leaves the line count alone, so the number reported stays 30.
    for (const char* line : lines) {
        for (LoadMode mode : {LoadMode::Check, LoadMode::Live}) {
            dialogs = win::ScriptedDialogs();
            win::ClearSoundLog();
            // The read still succeeds, since no Cancel was scripted: a bad line is passed over and
            // the rest is taken.
            EXPECT_TRUE(Load(Write(Project({{Param(5, "150.0;"), line}})), mode)) << line;
            EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Error in line : 30 !"}) << line;
            EXPECT_EQ(dialogs.Asked()[0].type, unsigned(win::MB_OKCANCEL | win::MB_ICONQUESTION));
            // The box comes with the default beep.
            ASSERT_EQ(win::SoundLog().size(), 1u);
            EXPECT_EQ(win::SoundLog()[0].beepType, unsigned(win::MB_OK));
        }
    }
}

TEST_F(ProjectReader, NumberBeyondTheTableIsReportedInTheLivePassOnly)
{
    // The line is well formed, so the check pass finds no fault in it. Whether there is a
    // parameter 100 matters only when values are to be stored.
    const std::string path = Write(Project({{Param(5, "150.0;"), "P100=A1-05=1;"}}));
    EXPECT_TRUE(Load(path, LoadMode::Check));
    EXPECT_TRUE(dialogs.Asked().empty());
    EXPECT_TRUE(Load(path, LoadMode::Live));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Line/Parameter # out of range !"});
    EXPECT_EQ(ParamTable[5]->Value, 150);
}

// Neither line is reported for itself; the file lacks parameters 5 and 6 all the same.
TEST_F(ProjectReader, OtherGroupsAreSkippedSilently)
{
    const std::string path =
        Write(Project({{Param(5, "150.0;"), "P005=B2-05=1;"}, {Param(6, "95.0;"), "X005=A1-05=1;"}}));
    EXPECT_TRUE(Open(path));
    // A line of group B2 and one that does not begin with P are both ignored by the classifier.
    // That leaves two parameters without a line, and they are counted in one box.
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Missing parameters : 2 ! They take their default values."});
    EXPECT_EQ(ParamTable[5]->Value, 150);
}

TEST_F(ProjectReader, TheRecordIsFoundByItsIdNotByTheLineNumber)
{
    // The line is numbered 2 but carries the id 01, so parameter 1 gets 8 in place of the 24 from
    // its own line. Parameter 2 has lost its line and shows the built-in 7.
    EXPECT_TRUE(Open(Write(Project({{Param(2, "7;"), "P002=A1-01=8;"}}))));
    EXPECT_EQ(ParamTable[1]->Value, 8);
    EXPECT_EQ(ParamTable[2]->Value, 7);
}

TEST_F(ProjectReader, CancelStopsTheRead)
{
    // The faulty line, without its ';', is the ninth and last. The line before it is valid, which
    // shows what happens to values read before the cancel.
    const std::string tail = "[APPLICATION]\r\nFAN\r\n[POWER]\r\nKW\r\n[CURRENCY MODE]\r\n1\r\n[DATA RIVUVE SAVER]\r\n"
                             "P006=A1-06=90.0;\r\nP005=A1-05=150.0\r\n";
    for (LoadMode mode : {LoadMode::Check, LoadMode::Live}) {
        dialogs = win::ScriptedDialogs();
        dialogs.Answer(win::IDCANCEL);
        EXPECT_FALSE(Load(Write(tail), mode));
        // After a cancel no further box appears, not even the one counting missing parameters.
        EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Error in line : 9 !"});
    }
    // What was stored before the cancel stays; the settings of the cancelled read stay too.
    EXPECT_EQ(ParamTable[6]->Value, 90);
    EXPECT_TRUE(analysis::PowerInKW);

    // Cancel in a range message, on a line before others, ends the read there.
    dialogs = win::ScriptedDialogs();
    dialogs.Answer(win::IDCANCEL);
    // Cancelling at parameter 5 means the 60 for parameter 6 is never reached, so the 90 from the
    // read before remains.
    EXPECT_FALSE(Load(Write(Project({{Param(5, "150.0;"), "P005=A1-05=0.1;"}, {Param(6, "95.0;"), "P006=A1-06=60.0;"}})),
                      LoadMode::Live));
    EXPECT_EQ(ParamTable[6]->Value, 90);
}

TEST_F(ProjectReader, InfoKeepsFourteenLinesVerbatim)
{
    std::string text = "[APPLICATION]\r\nFAN\r\n[POWER]\r\nHP\r\n[CURRENCY MODE]\r\n1\r\n[DATA RIVUVE SAVER]\r\n[INFO]\r\n\r\n"
                       "  Mills\r\n[POWER]\r\n";
    for (int i = 4; i <= 16; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    // The file has no parameter line at all, yet it opens: the header of the parameter section is
    // enough for that part to count as present.
    EXPECT_TRUE(Open(Write(text)));
    EXPECT_EQ(windows.customer[0], "");   // PREPFOR
    EXPECT_EQ(windows.customer[1], "  Mills");
    EXPECT_EQ(windows.customer[2], "[POWER]");
    EXPECT_EQ(windows.customer[9], "line 10");   // PROJECTNAME
    EXPECT_EQ(analysis::Custom1Title, "line 11");
    EXPECT_EQ(analysis::InfoLines[14], "line 14");
    EXPECT_TRUE(analysis::InfoLines[15].Empty());
    EXPECT_FALSE(analysis::PowerInKW);
}

// A NUL byte would end a customer text or the currency where no one sees it: the line is reported by its
// number and not taken, and the lines after it keep their fields.
TEST_F(ProjectReader, TextsHoldingANulByteAreReportedAndNotTaken)
{
    struct Case {
        const char* what;
        std::string currency;
        std::string customer;
        const char* message;
        const char* currencyAfter;
        const char* customerAfter;
    };
    const Case cases[] = {
        {"a customer text", "Fr.", std::string("Mil\0ls", 6), "Error in line : 11 !", "Fr.", ""},
        {"the currency", std::string("F\0r", 3), "Mills", "Error in line : 8 !", "abc", "Mills"},
    };
    for (const Case& c : cases) {
        dialogs = win::ScriptedDialogs();
        // A currency that differs from the one in the file shows that a refused line leaves the
        // earlier setting in place.
        analysis::CustomCurrency = "abc";
        const std::string text = "[APPLICATION]\r\nFAN\r\n[POWER]\r\nHP\r\n[CURRENCY MODE]\r\n3\r\n[CUSTOM CURRENCY]\r\n" +
                                 c.currency + "\r\n[DATA RIVUVE SAVER]\r\n[INFO]\r\n" + c.customer + "\r\nSupply Fan 3\r\n";
        EXPECT_TRUE(Open(Write(text))) << c.what;
        const std::vector<std::string> messages = MessageTexts();
        ASSERT_FALSE(messages.empty()) << c.what;
        // The file gives no parameters, so the box about missing ones may follow; the line error
        // has to come first.
        EXPECT_EQ(messages.front(), c.message) << c.what;
        // Open passes over the file twice, but the fault may be shown just once.
        EXPECT_EQ(std::count(messages.begin(), messages.end(), c.message), 1) << c.what;
        EXPECT_EQ(analysis::CustomCurrency, c.currencyAfter) << c.what;
        EXPECT_EQ(windows.customer[0], c.customerAfter) << c.what;
        // The refused line still uses up its place; otherwise this text would move up into field
        // 0.
        EXPECT_EQ(windows.customer[1], "Supply Fan 3") << c.what;
    }
}

// A hand-edited file may put [INFO] anywhere: only the header of a section it has not had yet ends it.
TEST_F(ProjectReader, InfoNeedNotBeTheLastSection)
{
    // [FILE INFO] has been read before, so inside [INFO] it is the second customer text, while
    // [APPLICATION] is new and ends the section. The later [INFO] continues the count, and its
    // text becomes the third. Parameter 5 is given and 73 is set by rule, which leaves 71 missing.
    const std::string text = "[FILE INFO]\r\n[INFO]\r\nJane Roe\r\n[FILE INFO]\r\n[APPLICATION]\r\nFAN\r\n"
                             "[POWER]\r\nKW\r\n[CURRENCY MODE]\r\n0\r\n[DATA RIVUVE SAVER]\r\n"
                             "P005=A1-05=200.0;\r\n[INFO]\r\nSupply Fan 3\r\n";
    EXPECT_TRUE(Open(Write(text)));
    // Parameter 73 of a file without [INCENTIVE] is set by rule, not missing.
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Missing parameters : 71 ! They take their default values."});
    EXPECT_EQ(windows.customer[0], "Jane Roe");
    EXPECT_EQ(windows.customer[1], "[FILE INFO]");
    EXPECT_EQ(windows.customer[2], "Supply Fan 3");
    EXPECT_EQ(analysis::FileAppType, 1);
    EXPECT_TRUE(analysis::PowerInKW);
    // Mode 0 is a valid choice and must not be mistaken for a missing one.
    EXPECT_EQ(analysis::CurrencyMode, 0);
    EXPECT_EQ(ParamTable[5]->Value, 200);
}

TEST_F(ProjectReader, CustomCurrencySection)
{
    analysis::CustomCurrency = "abc";
    // An empty line under the header is not a currency, so the text set before stays.
    EXPECT_TRUE(Open(Write(Project({{"-", ""}}))));
    EXPECT_EQ(analysis::CustomCurrency, "abc");
    // The blanks in front count towards the five characters: two blanks, F, r and the point.
    EXPECT_TRUE(Open(Write(Project({{"-", "  Fr.xyz"}}))));
    EXPECT_EQ(analysis::CustomCurrency, "  Fr.");
}

TEST_F(ProjectReader, UnreadableFilesGiveTheSystemsText)
{
    struct Case {
        std::string path;
        int error;
    };
    // One byte above the limit is the smallest size that must be refused.
    scratch.WriteFile("huge.kvx", std::string(size_t(shell::MaxProjectFileSize) + 1, ' '));
    const Case cases[] = {
        {scratch.Path("missing.kvx"), ENOENT},
        {scratch.Folder(), EISDIR},
        {scratch.Path("huge.kvx"), EFBIG},
    };
    // The expected wording is taken from the same system error lookup, so the test does not depend
    // on how a platform phrases it.
    for (const Case& c : cases) {
        dialogs = win::ScriptedDialogs();
        EXPECT_FALSE(Load(c.path, LoadMode::Live)) << c.path;
        EXPECT_EQ(MessageTexts(), std::vector<std::string>{rtl::SysErrorMessage(c.error)}) << c.path;
    }
}

TEST_F(ProjectReader, DamagedFileGivesMessagesNotACrash)
{
    std::string bytes;
    // 7919 is odd, so 256 successive steps run through all byte values once and the 4096 bytes do
    // so 16 times. The data is the same on each run, which makes a failure repeatable.
    for (int i = 0; i < 4096; ++i)
        bytes += char((i * 7919 + 13) % 256);
    // A damaged data section: every byte value, NULs and lone CRs included, under a valid header.
    const std::string text = "[DATA RIVUVE SAVER]\r\n" + bytes + std::string("\rP005=A1-05=\0;\n", 15) + bytes;
    // The text has a parameter header, so that part is not listed as missing although its lines
    // are garbage. How many line errors come first is left open; just the last box is compared.
    EXPECT_FALSE(Load(Write(text), LoadMode::Check));
    // The lines reported, then what the file lacks in one box.
    ASSERT_FALSE(dialogs.Asked().empty());
    EXPECT_EQ(MessageTexts().back(), "Application Information is Missing!\nPower Mode Information is Missing!\n"
                                     "Currency Mode Information is Missing!\nUnable to load this file.");
    EXPECT_EQ(ParamTable[5]->Value, 150);
}

// Damaged and hand-made files opened with the Open command over a previous project whose motor power,
// drive cost and customer were others: each is refused with its message or opened with the file's
// values and, where the file gives none, the built-in ones.
TEST_F(ProjectReader, DamagedFilesAreRefusedOrOpenWithTheirOwnValues)
{
    const std::string whole = Project();
    const std::string parameterMissing = "Parameter Information is Missing! Unable to load this file.";
    struct Case {
        const char* name;
        std::string text;
        bool opened;
        std::vector<std::string> messages;
        float motorPower;   // parameter 5
        float driveCost;    // parameter 9
        const char* preparedFor;
    };
    // Doubles the CR of each line end. The step of 3 skips the new CR and the old pair; a step of
    // 0 would find the same pair again and never finish.
    const auto crcrlf = [](std::string text) {
        for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 3)
            text.insert(at, "\r");
        return text;
    };
    // A refused file must leave 300, 20000 and "Previous" alone. The cut-off file keeps 10
    // characters of the parameter header, "[DATA RIVU", which no longer is a header. Opened files
    // show their own values, and built-in ones where a line is bad or absent: 150 for parameter 5
    // and 12000 for parameter 9.
    const Case cases[] = {
        {"settings only", "[APPLICATION]\r\nFAN\r\n[POWER]\r\nHP\r\n[CURRENCY MODE]\r\n1\r\n", false, {parameterMissing},
         300, 20000, "Previous"},
        {"cut off before the parameters", whole.substr(0, whole.find("[DATA RIVUVE SAVER]") + 10), false,
         {parameterMissing}, 300, 20000, "Previous"},
        {"parameter lines missing", Project({{Param(5, "150.0;"), ""}, {Param(9, "12000;"), ""}}), true,
         {"Missing parameters : 2 ! They take their default values."}, 150, 12000, "Jane Roe"},
        {"a value of another project", Project({{Param(5, "150.0;"), Param(5, "75.0;")}}), true, {}, 75, 12000, "Jane Roe"},
        {"two minus signs", Project({{Param(9, "12000;"), Param(9, "12-000;")}}), true, {"Error in line : 34 !"}, 150,
         12000, "Jane Roe"},
        {"a lone minus", Project({{Param(9, "12000;"), Param(9, "-;")}}), true, {"Error in line : 34 !"}, 150, 12000,
         "Jane Roe"},
        {"two points", Project({{Param(5, "150.0;"), Param(5, "1.2.3;")}}), true, {"Error in line : 30 !"}, 150, 12000,
         "Jane Roe"},
        {"a trailing minus", Project({{Param(5, "150.0;"), Param(5, "5-;")}}), true, {"Error in line : 30 !"}, 150, 12000,
         "Jane Roe"},
        {"out of range", Project({{Param(5, "150.0;"), Param(5, "20000.0;")}}), true, {"Parameter A1-05 out of range !"},
         150, 12000, "Jane Roe"},
        {"CR CR LF line ends", crcrlf(Project({{Param(5, "150.0;"), Param(5, "75.0;")}})), true, {}, 75, 12000,
         "Jane Roe"},
    };
    for (const Case& c : cases) {
        dialogs = win::ScriptedDialogs();
        windows = FieldWindows();
        // The planted values differ from both the built-in ones and those in the files, so any
        // leftover of the previous project is visible.
        windows.customer[0] = "Previous";
        analysis::InfoLines[1] = "Previous";
        ParamTable[5]->Value = 300;
        ParamTable[9]->Value = 20000;
        EXPECT_EQ(Open(Write(c.text)), c.opened) << c.name;
        EXPECT_EQ(MessageTexts(), c.messages) << c.name;
        EXPECT_EQ(ParamTable[5]->Value, c.motorPower) << c.name;
        EXPECT_EQ(ParamTable[9]->Value, c.driveCost) << c.name;
        EXPECT_EQ(windows.customer[0], c.preparedFor) << c.name;
        if (c.opened) {
            // These are late lines of the info section, so finding them shows that the read went
            // on to the end after a bad parameter line.
            EXPECT_EQ(windows.customer[9], "Supply Fan 3") << c.name;
            EXPECT_EQ(analysis::Custom2Title, "Custom Control 2") << c.name;
        }
    }
}

// The live pass alone (a recent file) shows the line errors the Open command shows once.
TEST_F(ProjectReader, LineErrorsAreShownOncePerOpen)
{
    const std::string path = Write(Project({{Param(5, "150.0;"), "P005=A1-05=1.2.3;"}, {Param(8, "0.0;"), "P008=A1-08"}}));
    // The line of parameter 8 is too short to be a parameter line: the parameter is missing.
    const std::vector<std::string> messages{"Error in line : 30 !",
                                            "Missing parameters : 1 ! They take their default values."};
    int reported = 0;
    EXPECT_TRUE(shell::OpenProjectFile(path, windows, TranslationTexts(), &reported));
    EXPECT_EQ(MessageTexts(), messages);
    // The box about missing parameters counts as a report too, next to the line error.
    EXPECT_EQ(reported, 2);

    dialogs = win::ScriptedDialogs();
    EXPECT_TRUE(Load(path, LoadMode::Live));
    EXPECT_EQ(MessageTexts(), messages);

    // Lines reported by the live pass count too; a clean file reports none.
    dialogs = win::ScriptedDialogs();
    // Both lines are well formed, so the faults show up in the live pass alone: a number beyond
    // the table and a value out of range. Neither parameter is then called missing as well.
    EXPECT_TRUE(shell::OpenProjectFile(Write(Project({{Param(5, "150.0;"), "P100=A1-05=1;"}, {Param(6, "95.0;"), "P006=A1-06=0.5;"}})),
                                       windows, TranslationTexts(), &reported));
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Line/Parameter # out of range !", "Parameter A1-06 out of range !"}));
    EXPECT_EQ(reported, 2);
    EXPECT_TRUE(shell::OpenProjectFile(Fixture("default-fan.kvx"), windows, TranslationTexts(), &reported));
    // The counter still held 2 from the read before, so it is set anew for each open and not added
    // to.
    EXPECT_EQ(reported, 0);
}

// A FIFO or a device would block the reader forever or never end.
TEST_F(ProjectReader, OtherThanRegularFilesAreRefusedAtOnce)
{
    // The owner may read and write the pipe, so a refusal cannot come from missing permissions.
    // Nobody writes to it, and a plain open for reading would wait for a writer.
    ASSERT_EQ(::mkfifo(scratch.Path("pipe.kvx").c_str(), 0600), 0);
    for (const std::string& path : {scratch.Path("pipe.kvx"), std::string("/dev/zero")}) {
        dialogs = win::ScriptedDialogs();
        EXPECT_FALSE(Open(path)) << path;
        // This wording is the reader's own, since opening such a file gives no system error that
        // could be quoted.
        EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Not a regular file (a pipe, a device or a socket)"}) << path;
    }
}

}  // namespace
