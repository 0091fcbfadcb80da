// The form storage on a small window read from its stored data, over a scratch registry: what a
// closing window leaves in the registry, and what the next one read takes from it.

#include "FixtureWindow.h"

#include "platform/classes/TextForm.h"
#include "platform/gui/core/Application.h"
#include "platform/registry/Registry.h"
#include "tests/support/GuiLibraries.h"
#include "tests/support/ScratchRegistry.h"
#include "translation/FormStorage.h"
#include "translation/Translation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace translation_test {
namespace {

// Has to match the SubKey written into the stored text by Open, which spells the same path once
// more.
constexpr const char* kSubKey = "Software\\Rivuve\\Placement";

// Counts calls, so the tests can tell a handler that ran once from one that ran twice or not at
// all. It must outlive any window or application event bound to it.
struct Recorder {
    int exceptions = 0;
    int destroyed = 0;
    void Exception(classes::TObject*, const std::exception&) { ++exceptions; }
    void Destroyed(classes::TObject*) { ++destroyed; }
};

class FormStorageTest : public ::testing::Test {
protected:
    // The GUI libraries come first and the translation library on top of them; TearDown goes the
    // other way round. Registering the classes comes before any window is read.
    void SetUp() override
    {
        testsupport::StartGuiLibraries();
        translation::initialize();
        RegisterFixtureClasses();
    }
    void TearDown() override
    {
        translation::finalize();
        testsupport::EndGuiLibraries();
    }

    // A window at 10, 20 sized 300 x 200 whose form storage has the stored properties given.
    static std::unique_ptr<TTrFixture> Open(const std::string& storage = "")
    {
        // The given properties are placed inside the storage's object, just before its end, so
        // each must be a complete line with its own line break.
        return OpenWith("  object FormStorage1: TtrFormStorage\n    SubKey = 'Software\\Rivuve\\Placement'\n" + storage
                        + "  end\n");
    }
    // The same window holding the stored components given.
    static std::unique_ptr<TTrFixture> OpenWith(const std::string& components)
    {
        const std::string text =
            "object TrFixture: TTrFixture\n  Left = 10\n  Top = 20\n  Width = 300\n  Height = 200\n" + components + "end\n";
        // Goes through the binary form because that is what the reader takes. The stream is
        // rewound afterwards, as writing leaves its position at the end.
        const std::string binary = classes::ObjectTextToBinary(text);
        rtl::TMemoryStream stream;
        stream.WriteBuffer(binary.data(), std::int64_t(binary.size()));
        stream.Seek(0, rtl::SeekOrigin::Beginning);
        auto window = std::make_unique<TTrFixture>(nullptr);
        classes::TReader(stream).ReadRootComponent(window.get());
        return window;
    }
    static win::RECT Bounds(const gui::TControl& window)
    {
        // Turns position and size into edges: 30, 40 sized 320 x 240 gives 30, 40, 350, 280.
        return {window.Left(), window.Top(), window.Left() + window.Width(), window.Top() + window.Height()};
    }
    static std::string Value(win::HKEY root, const char* name, const std::string& subKey = kSubKey)
    {
        // Gives a dash when the key or the value is missing, and integers as decimal text, so
        // tests compare one kind of result. Opening read-only keeps the check from creating the
        // key it looks for.
        win::TRegistry registry;
        registry.SetRootKey(root);
        if (!registry.OpenKeyReadOnly(subKey) || !registry.ValueExists(name))
            return "-";
        return registry.GetDataType(name) == win::rdString ? registry.ReadString(name)
                                                           : std::to_string(registry.ReadInteger(name));
    }
    static void Store(std::initializer_list<std::pair<const char*, std::string>> strings,
                      std::initializer_list<std::pair<const char*, int>> integers)
    {
        win::TRegistry registry;
        // The second argument creates the key if it is missing. A failed assertion here returns
        // from Store and not from the test that called it.
        ASSERT_TRUE(registry.OpenKey(kSubKey, true));
        for (const auto& [name, value] : strings)
            registry.WriteString(name, value);
        for (const auto& [name, value] : integers)
            registry.WriteInteger(name, value);
    }

    // A member of the fixture, so it exists before SetUp, lasts until after TearDown and is new
    // for each test. Within one test the values stay from window to window.
    testsupport::ScratchRegistry registry_;
};

TEST_F(FormStorageTest, AWindowClosedMaximizedReopensMaximizedOverItsLastNormalBounds)
{
    auto window = Open();
    window->SetBounds(30, 40, 320, 240);
    // Destroying the window is what saves its placement; no explicit call to the storage is made.
    window.reset();
    EXPECT_EQ(Value(win::HKEY_CURRENT_USER, "State"), "Normal");
    EXPECT_EQ(Value(win::HKEY_CURRENT_USER, "Width"), "320");

    window = Open();
    EXPECT_EQ(Bounds(*window), (win::RECT{30, 40, 350, 280}));
    window->SetWindowState(gui::wsMaximized);
    window.reset();
    EXPECT_EQ(Value(win::HKEY_CURRENT_USER, "State"), "Maximized");
    // The bounds saved with Maximized are those of the normal window, not the enlarged ones;
    // otherwise the next window would have nothing to return to.
    EXPECT_EQ(Value(win::HKEY_CURRENT_USER, "Left"), "30");
    EXPECT_EQ(Value(win::HKEY_CURRENT_USER, "Height"), "240");

    window = Open();
    EXPECT_EQ(window->WindowState(), gui::wsMaximized);
    // Leaving the maximized state brings out the normal bounds, which had to be taken from the
    // registry along with the state.
    window->SetWindowState(gui::wsNormal);
    EXPECT_EQ(Bounds(*window), (win::RECT{30, 40, 350, 280}));
}

// Stored values that cannot place a window leave it where its stored data put it.
TEST_F(FormStorageTest, StoredValuesThatCannotPlaceTheWindowAreIgnored)
{
    struct Case {
        const char* what;
        std::initializer_list<std::pair<const char*, std::string>> strings;
        std::initializer_list<std::pair<const char*, int>> integers;
    };
    // The values that are valid in each case differ from the window's own 10, 20 and 300 x 200, so
    // a placement applied in part would show as well.
    const Case cases[] = {
        {"State without Top", {{"State", "Normal"}}, {{"Left", 50}, {"Height", 100}, {"Width", 100}}},
        {"State of two characters", {{"State", "No"}}, {{"Top", 5}, {"Left", 5}, {"Height", 100}, {"Width", 100}}},
        {"Top not an integer", {{"State", "Normal"}, {"Top", "high"}}, {{"Left", 5}, {"Height", 100}, {"Width", 100}}},
        {"no width", {{"State", "Normal"}}, {{"Top", 5}, {"Left", 5}, {"Height", 100}, {"Width", 0}}},
        {"absurd height", {{"State", "Normal"}}, {{"Top", 5}, {"Left", 5}, {"Height", 40000}, {"Width", 100}}},
        {"on no monitor", {{"State", "Normal"}}, {{"Top", 5}, {"Left", 900000}, {"Height", 100}, {"Width", 100}}},
    };
    for (const Case& c : cases) {
        // The active window of the case before saved its placement when it went out of scope at
        // the end of the loop body, so those values are removed first.
        win::TRegistry().DeleteKey(kSubKey);
        Store(c.strings, c.integers);
        auto window = Open("    Active = False\n");  // nothing saved when it closes
        window.reset();
        // The storage is active this time and reads the values that the inactive one left
        // untouched.
        window = Open();
        // The stored form's own place: 10 + 300 gives the right edge 310, 20 + 200 the bottom edge
        // 220.
        EXPECT_EQ(Bounds(*window), (win::RECT{10, 20, 310, 220})) << c.what;
        EXPECT_EQ(window->WindowState(), gui::wsNormal) << c.what;
    }
}

TEST_F(FormStorageTest, AnInactiveStorageTouchesNoValue)
{
    Store({{"State", "Maximized"}}, {{"Top", 5}, {"Left", 5}, {"Height", 100}, {"Width", 100}});
    auto window = Open("    Active = False\n");
    EXPECT_EQ(Bounds(*window), (win::RECT{10, 20, 310, 220}));
    // Moves the window so that a save would show: Top would then be 2 instead of the stored 5.
    window->SetBounds(1, 2, 30, 40);
    window.reset();
    EXPECT_EQ(Value(win::HKEY_CURRENT_USER, "Top"), "5");
    EXPECT_EQ(Value(win::HKEY_CURRENT_USER, "State"), "Maximized");
}

TEST_F(FormStorageTest, TheRootKeyChoosesWhereTheValuesGo)
{
    auto window = Open("    RegRootKey = trHKEY_LOCAL_MACHINE\n");
    window.reset();
    EXPECT_EQ(Value(win::HKEY_LOCAL_MACHINE, "State"), "Normal");
    // Checking the other root too shows that the values were not written to both.
    EXPECT_EQ(Value(win::HKEY_CURRENT_USER, "State"), "-");
}

TEST_F(FormStorageTest, AFailedSaveReachesTheApplicationsHandlerOnceAndTheWindowCloses)
{
    Recorder recorder;
    // The application outlives this test, so the handler is taken away again before the recorder
    // it points to goes out of scope.
    gui::Application()->OnException = gui::TExceptionEvent::Of<&Recorder::Exception>(&recorder);
    auto window = Open("    RegRootKey = trHKEY_USERS\n");  // a root that holds nothing and takes nothing
    window.reset();
    gui::Application()->OnException = nullptr;
    // One in total, for opening and closing together, so finding nothing under that root on
    // opening is not reported as an error.
    EXPECT_EQ(recorder.exceptions, 1);
}

// Window code may set OnDestroy after the window was read and free a storage before the window goes:
// every storage still saves its placement once, and the window's own handler runs once.
TEST_F(FormStorageTest, EveryStorageSavesWhateverTheWindowDoesWithOnDestroy)
{
    // The object names are what FindComponent looks for below, and separate keys show which
    // storage saved.
    const std::string two = "  object First: TtrFormStorage\n    SubKey = 'Software\\Rivuve\\First'\n  end\n"
                            "  object Second: TtrFormStorage\n    SubKey = 'Software\\Rivuve\\Second'\n  end\n";
    struct Case {
        const char* what;
        bool twoStorages;
        const char* freedFirst;  // the storage the window's code frees before it closes, or none
    };
    const Case cases[] = {
        {"one storage", false, nullptr},
        {"two storages", true, nullptr},
        {"two storages, the first freed early", true, "First"},
        {"two storages, the second freed early", true, "Second"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so values saved in an earlier one cannot stand in for a save that
        // did not happen.
        for (const char* key : {"Software\\Rivuve\\First", "Software\\Rivuve\\Second", kSubKey})
            win::TRegistry().DeleteKey(key);
        auto window = c.twoStorages ? OpenWith(two) : Open();
        Recorder recorder;
        // Set after the window was read, so it replaces any handler put there during loading. A
        // storage that relied on that event alone would no longer save.
        window->OnDestroy = classes::TNotifyEvent::Of<&Recorder::Destroyed>(&recorder);
        // The new size must be set before a storage is freed, since 320 is expected under that
        // storage's key as well.
        window->SetBounds(30, 40, 320, 240);
        if (c.freedFirst)
            delete window->FindComponent(c.freedFirst);
        // Closes the window while the recorder still exists. The recorder is declared later and
        // would be destroyed first if both went at the end of the loop body.
        window.reset();
        EXPECT_EQ(recorder.destroyed, 1) << c.what;
        // The keys this case is expected to fill, including that of the storage freed early, whose
        // placement has to be saved when it is deleted.
        const std::vector<std::string> keys = c.twoStorages ? std::vector<std::string>{"Software\\Rivuve\\First",
                                                                                      "Software\\Rivuve\\Second"}
                                                            : std::vector<std::string>{kSubKey};
        for (const std::string& key : keys) {
            EXPECT_EQ(Value(win::HKEY_CURRENT_USER, "State", key), "Normal") << c.what << ", " << key;
            EXPECT_EQ(Value(win::HKEY_CURRENT_USER, "Width", key), "320") << c.what << ", " << key;
        }
    }
}

}  // namespace
}  // namespace translation_test
