// Property files of the instrument components: what a save writes, that a load brings every value back,
// and what damaged or hostile files do (an error naming the cause, or the line ignored, and the update
// bracket ended either way).

#include "components/InstrumentProperties.h"
#include "components/iGradient.h"

#include "platform/classes/Reflection.h"
#include "platform/rtl/StringUtils.h"

#include "tests/components/InstrumentFixture.h"
#include "tests/components/SampleInstrument.h"
#include "tests/support/DecimalSeparator.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/ScratchFolder.h"

#include <filesystem>
#include <functional>
#include <sstream>
#include <vector>

namespace {

using components::TinGradient;
using components_test::SampleInstrument;

class PropertyFileTest : public components_test::InstrumentFixture {
protected:
    // Every call writes the same file, so a test that later loads saved.txt gets whatever was
    // saved last.
    std::string Saved(components::TinComponent& component)
    {
        component.SavePropertiesToFile(folder.Path("saved.txt"));
        return folder.ReadFile("saved.txt");
    }

    // Cuts each line at the first " = ", so "Title = Pump = P-101" gives Title. A line without one
    // is kept whole and would show up as an odd name in the comparison.
    static std::vector<std::string> Names(const std::string& text)
    {
        std::vector<std::string> names;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            names.push_back(line.substr(0, line.find(" = ")));
        return names;
    }

    // The stored, writable properties by the class table, sub-objects of persistent (not component)
    // classes by their dotted names.
    static void Expected(classes::TObject& object, const std::string& prefix, std::vector<std::string>& out)
    {
        // Follows the order of the class table, and the test compares the lists in order, so a
        // file with the right names in another order fails as well.
        for (const classes::TPropInfo& prop : object.ClassType().Properties()) {
            if (!prop.IsWritable() || !prop.IsStored(object) || prop.Kind() == classes::TTypeKind::Method)
                continue;
            if (prop.Kind() == classes::TTypeKind::Class) {
                // A sub-object that is null fails the first cast and is passed over. One that is
                // itself a component is not entered, as its properties are not part of this one.
                classes::TObject* part = classes::GetObjectProp(object, prop);
                if (dynamic_cast<classes::TPersistent*>(part) && !dynamic_cast<classes::TComponent*>(part))
                    Expected(*part, prefix + prop.name + ".", out);
                continue;
            }
            // The prefix grows with each level, so Step inside Scale comes out as Scale.Step.
            out.push_back(prefix + prop.name);
        }
    }

    testsupport::ScratchFolder folder;
};

TEST_F(PropertyFileTest, ADefaultGradientWritesEveryStoredPropertyButTheLayoutOnes)
{
    TinGradient gradient(nullptr);
    // These appear only when the option to save all properties is on.
    const std::vector<std::string> layout = {"Left", "Top", "Width", "Height", "Align", "Cursor", "ShowHint",
                                             "Tag", "Visible", "Enabled", "Hint", "HelpContext"};
    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? "all properties" : "without the layout");
        gradient.SetOptionSaveAllProperties(all);
        const std::string text = Saved(gradient);
        std::vector<std::string> wanted = {"File Type"};
        std::vector<std::string> everything;
        // Worked out again in each round, since whether a property is stored is asked of the
        // object as it is now.
        Expected(gradient, "", everything);
        for (const std::string& name : everything) {
            const bool isLayout = std::find(layout.begin(), layout.end(), name) != layout.end();
            // Name is left out in both rounds, so loading a file cannot rename the component.
            if (name != "Name" && (all || !isLayout))
                wanted.push_back(name);
        }
        EXPECT_EQ(Names(text), wanted);
        // The type line is 24 characters long with its line break and must come first.
        EXPECT_EQ(text.substr(0, 24), "File Type = TinGradient\n");
        // The leading line break keeps a name from matching the end of a longer one. Enumerations,
        // colours and booleans are all written as decimal numbers.
        for (const char* line : {"\nDirection = 0\n", "\nColorStart = 16711680\n", "\nColorStop = 0\n",
                                 "\nCachedDrawing = 1\n", "\nUpdateFrameRate = 60\n", "\nAutoFrameRate = 0\n"})
            EXPECT_NE(text.find(line), std::string::npos) << line;
        EXPECT_EQ(text.find("\nName = "), std::string::npos);
        // The width must be there with the option on and must be missing with it off.
        EXPECT_EQ(text.find("\nWidth = 96\n") != std::string::npos, all);
    }
}

TEST_F(PropertyFileTest, LoadingASavedFileRestoresEveryValue)
{
    // The values are chosen to be awkward to write: a small negative float, a text containing the
    // separator, a character stored by its code, and fields of a sub-object.
    SampleInstrument changed(nullptr);
    changed.SetUpdateFrameRate(25);
    changed.SetAutoFrameRate(true);
    changed.Font()->SetSize(13);
    changed.Scale()->step = 0.125;
    changed.Scale()->unit = "m3/h";
    changed.marks = 6;
    changed.marker = '#';
    changed.level = -3.75e-5;
    changed.title = "Pump = P-101";
    const std::string text = Saved(changed);

    SampleInstrument loaded(nullptr);
    loaded.LoadPropertiesFromFile(folder.Path("saved.txt"));
    EXPECT_EQ(loaded.UpdateFrameRate(), 25);
    EXPECT_TRUE(loaded.AutoFrameRate());
    EXPECT_EQ(loaded.Font()->Size(), 13);
    EXPECT_EQ(loaded.Scale()->step, 0.125);
    EXPECT_EQ(loaded.Scale()->unit, "m3/h");
    EXPECT_EQ(loaded.marks, 6);
    EXPECT_EQ(loaded.marker, '#');
    // Compared for equality, so the file must hold enough digits to give back the very same
    // double.
    EXPECT_EQ(loaded.level, -3.75e-5);
    EXPECT_EQ(loaded.title, "Pump = P-101");
    // Saving the loaded object again and comparing the whole text also covers properties that have
    // no check of their own above. It overwrites the file, which has been read by then.
    EXPECT_EQ(Saved(loaded), text);

    TinGradient gradient(nullptr);
    gradient.SetDirection(components::ifdCircleIn);
    gradient.SetColorStart(gui::clSilver);
    gradient.SetColorStop(gui::clWhite);
    gradient.SetCachedDrawing(false);
    // Replaces the sample's file under the same name, so the load below reads the gradient.
    const std::string gradientText = Saved(gradient);
    TinGradient fresh(nullptr);
    fresh.LoadPropertiesFromFile(folder.Path("saved.txt"));
    EXPECT_EQ(fresh.Direction(), components::ifdCircleIn);
    EXPECT_EQ(fresh.ColorStart(), gui::clSilver);
    EXPECT_EQ(fresh.ColorStop(), gui::clWhite);
    EXPECT_FALSE(fresh.CachedDrawing());
    EXPECT_EQ(Saved(fresh), gradientText);
}

TEST_F(PropertyFileTest, BadFilesGiveTheLoadingErrorOrAreIgnoredAndTheBracketEnds)
{
    struct Case {
        const char* what;
        std::string content;
        std::string error;   // part of the message; empty: loads
        // Runs after a failed load too, where it can check that the old values were kept. It may
        // be null.
        std::function<void(const SampleInstrument&)> check;
    };
    // One byte above the limit, so the size alone decides.
    const std::string big(std::size_t(components::MaxPropertyFileSize) + 1, '#');
    // Where a name comes twice the first line wins: marker 65 gives 'A' and the later 66 is
    // ignored. Lines that cannot be matched change nothing, so Level keeps its initial 1.25. The
    // decimal comma and the decimal point are both read, even within one file.
    const Case cases[] = {
        {"no File Type line", "Title = Fan\n", "", [](const SampleInstrument& s) { EXPECT_EQ(s.title, "Fan"); }},
        {"lines without equals", "File Type = X\nTitle\nLevel 7\n", "",
         [](const SampleInstrument& s) { EXPECT_EQ(s.level, 1.25); }},
        {"unknown names", "Nothing = 1\n Title.Size = 3\n", "", [](const SampleInstrument& s) { EXPECT_EQ(s.title, "Flow"); }},
        {"duplicates", "marker = 65\nMarker = 66\n", "", [](const SampleInstrument& s) { EXPECT_EQ(s.marker, 'A'); }},
        {"a line of 64 KB", "Title = " + std::string(65536, 'w') + "\nMarker = 35\n", "",
         [](const SampleInstrument& s) {
             EXPECT_EQ(s.title.size(), 65536u);
             EXPECT_EQ(s.marker, '#');
         }},
        {"a decimal comma", "Scale.Step = 2,5\nLevel = 0.75\n", "", [](const SampleInstrument& s) {
             EXPECT_EQ(s.Scale()->step, 2.5);
             EXPECT_EQ(s.level, 0.75);
         }},
        {"a word for an integer", "UpdateFrameRate = fast\n", "Error Loading Properties - ", nullptr},
        {"a word for a set", "Marks = all\n", "all", nullptr},
        {"a word for a character", "Marker = x\n", "x", nullptr},
        {"a word for a float", "Scale.Step = half\n", "half", nullptr},
        // Numbers the property's type cannot hold are refused rather than stored.
        {"a set element beyond the type", "Marks = 8\n", "Marks", nullptr},
        {"a character beyond a byte", "Marker = 300\n", "Marker", nullptr},
        {"a boolean of 2", "AutoFrameRate = 2\n", "AutoFrameRate", nullptr},
        {"a file above 1 MiB", big, "Error Loading Properties - ", [](const SampleInstrument& s) {
             EXPECT_EQ(s.title, "Flow");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each case, so no value from an earlier file can satisfy a check.
        SampleInstrument sample(nullptr);
        folder.WriteFile("bad.txt", c.content);
        std::string message;
        try {
            sample.LoadPropertiesFromFile(folder.Path("bad.txt"));
        } catch (const rtl::Exception& error) {
            message = error.Message();
        }
        // A load that succeeds leaves the message empty, so an unexpected error is shown with its
        // text.
        if (c.error.empty()) {
            EXPECT_EQ(message, "");
        } else {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // test for the prefix.
            EXPECT_EQ(message.rfind("Error Loading Properties - ", 0), 0u) << message;
            EXPECT_NE(message.find(c.error), std::string::npos) << message;
        }
        // Checked after success and failure alike: an update left open would hold back later
        // repaints.
        EXPECT_FALSE(sample.Updating());
        if (c.check)
            c.check(sample);
    }
}

// The shown instrument: after a load that failed, its repaint requests reach the window again.
TEST_F(PropertyFileTest, AFailedLoadLeavesRepaintsWorking)
{
    folder.WriteFile("bad.txt", "UpdateFrameRate = x\n");
    EXPECT_THROW(instrument->LoadPropertiesFromFile(folder.Path("bad.txt")), rtl::Exception);
    // Handles what is already waiting, so the count below holds only the paint requested next.
    driver.Pump();
    instrument->RequestRepaint();
    // If the failed load had left its update open, the request would not lead to a paint.
    EXPECT_EQ(PaintsOfPump(), 1);
    // A missing file fails before any line is read, and this way out must close the update as
    // well.
    EXPECT_THROW(instrument->LoadPropertiesFromFile(folder.Path("missing.txt")), rtl::Exception);
    instrument->RequestRepaint();
    EXPECT_EQ(PaintsOfPump(), 1);
}

// A text holding a line break would lose its rest, which could read back as another property's value:
// saving refuses it, naming the property, and leaves the file as it was.
TEST_F(PropertyFileTest, ATextWithALineBreakIsRefusedAndTheOldFileKept)
{
    // A lone carriage return is refused too, not only the usual line ends.
    for (const char* lineBreak : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(int(lineBreak[0]));
        // Written anew in each round, so the comparison at the end does not depend on the round
        // before.
        folder.WriteFile("kept.txt", "File Type = SampleInstrument\n");
        // This local object hides the fixture's shown instrument of the same name.
        SampleInstrument instrument(nullptr);
        instrument.title = std::string("Pump") + lineBreak + "UpdateFrameRate = 1";
        std::string message;
        try {
            instrument.SavePropertiesToFile(folder.Path("kept.txt"));
        } catch (const rtl::Exception& error) {
            message = error.Message();
        }
        EXPECT_EQ(message, "Error Saving Properties - The text of Title holds a line break, which a property file "
                           "cannot keep");
        // The old content is intact, so the refusal comes before the target file is touched.
        EXPECT_EQ(folder.ReadFile("kept.txt"), "File Type = SampleInstrument\n");
    }
}

TEST_F(PropertyFileTest, SavingWhereNothingMayBeWrittenLeavesTheOldFile)
{
    folder.WriteFile("kept.txt", "File Type = TinGradient\n");
    // Made after the file is written, since nothing can be added to the folder afterwards. Where
    // the folder cannot be protected, the test is skipped, because the save would then simply
    // succeed.
    testsupport::ReadOnlyFolder readOnly(folder.Folder());
    if (!readOnly.Made())
        GTEST_SKIP() << "the folder cannot be made read-only here";
    TinGradient gradient(nullptr);
    std::string message;
    try {
        gradient.SavePropertiesToFile(folder.Path("kept.txt"));
    } catch (const rtl::Exception& error) {
        message = error.Message();
    }
    EXPECT_EQ(message.rfind("Error Saving Properties - ", 0), 0u) << message;
    EXPECT_EQ(folder.ReadFile("kept.txt"), "File Type = TinGradient\n");
    // Only the old file may remain: a partly written or temporary file left beside it would make
    // the count 2.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Folder()))
        ++entries;
    EXPECT_EQ(entries, 1u);
}

}  // namespace
