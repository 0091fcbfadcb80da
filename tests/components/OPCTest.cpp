// The OPC items: without the client library nothing reaches it and the component works as before; with
// a stand-in library the test registers, the calls the items make, the values they set, the error flag,
// and the items stored with the component.

#include "components/iGradient.h"
#include "components/iOPCItems.h"
#include "components/iOPCLoader.h"
#include "components/iWinComponent.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/classes/Reflection.h"
#include "platform/classes/TextForm.h"
#include "platform/rtl/Streams.h"
#include "platform/services/Modules.h"

#include "tests/components/LibraryFixture.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using components::TinOPCItem;

// --- the stand-in client library ---

struct SignalAddCall {
    // The pointers the library hands over are copied into strings, so a record can still be read
    // once the caller's buffers are gone.
    std::u16string computer, server, item, group;
    std::int32_t updateRate;
    std::uint8_t reserved;
    std::uint16_t dataType;
};

struct FakeLibrary {
    std::vector<SignalAddCall> added;
    std::vector<std::int32_t> removed;
    std::vector<std::pair<std::int32_t, std::string>> sent;
    bool active = true;
    rtl::Variant data;
    // 192 is 0xC0, the value the bad-quality test goes back to when it wants the data accepted
    // again.
    std::uint16_t quality = 192;
    std::string lastError;
    // One pointer per added signal, in the same order, so the callback of handle n is at n - 1.
    // They are not owned: a test calls NewData on one to play the server, and the object behind it
    // must still be alive then.
    std::vector<components::IinOPCItemCallback*> callbacks;
};

// The library's entry points are plain functions and carry no object, so they all reach their
// state here. It outlives a single test, which is why InstallFake assigns a new one.
FakeLibrary& Fake()
{
    static FakeLibrary fake;
    return fake;
}

void FakeSignalAdd(std::int32_t* handle, const char16_t* computer, const char16_t* server, const char16_t* item,
                   const char16_t* group, std::int32_t updateRate, std::uint8_t reserved, std::uint16_t dataType,
                   components::IinOPCItemCallback* callback)
{
    // The record is pushed before the handle is taken from the size, so the first signal gets 1
    // and the second 2. Zero is never handed out.
    Fake().added.push_back({computer, server, item, group, updateRate, reserved, dataType});
    Fake().callbacks.push_back(callback);
    *handle = std::int32_t(Fake().added.size());
}
// Only the removal is noted. Taking the entry out of added would make the next signal reuse a
// handle.
void FakeSignalRemove(std::int32_t handle) { Fake().removed.push_back(handle); }
// A signal is active from its adding until its removal.
void FakeSignalGetActive(std::int32_t handle, bool* result)
{
    // With two signals added and handle 1 removed, 2 is active while 0, 1 and 3 are not. Clearing
    // the active field turns every handle inactive.
    const FakeLibrary& fake = Fake();
    *result = fake.active && handle > 0 && std::size_t(handle) <= fake.added.size() &&
              std::find(fake.removed.begin(), fake.removed.end(), handle) == fake.removed.end();
}
// Values are kept as text, so tests compare a handle with a string: sending 7 on the first signal
// is recorded as 1 and "7".
void FakeSignalSendData(std::int32_t handle, const rtl::Variant* value) { Fake().sent.emplace_back(handle, value->ToString()); }
void FakeSignalGetData(std::int32_t, rtl::Variant* result) { *result = Fake().data; }
// A half is exact in binary, so the test can compare the time stamp for equality.
void FakeSignalGetTimeStamp(std::int32_t, double* result) { *result = 45000.5; }
void FakeSignalGetQuality(std::int32_t, std::uint16_t* result) { *result = Fake().quality; }
// The pointer leads into the stored string and holds only until lastError is next changed.
const char* FakeLastError() { return Fake().lastError.c_str(); }

template <class F>
win::ModuleProc Proc(const char* name, F* function)
{
    return {name, reinterpret_cast<win::FARPROC>(function)};
}

std::vector<win::ModuleProc> FakeProcs(const std::string& without = "")
{
    // SignalGetUpdateSuspended has the same signature as SignalGetActive and shares its function,
    // so both give the same answer for a handle.
    std::vector<win::ModuleProc> procs = {
        Proc("SignalAdd", &FakeSignalAdd),           Proc("SignalRemove", &FakeSignalRemove),
        Proc("SignalGetActive", &FakeSignalGetActive), Proc("SignalGetUpdateSuspended", &FakeSignalGetActive),
        Proc("SignalSendData", &FakeSignalSendData), Proc("SignalGetData", &FakeSignalGetData),
        Proc("SignalGetTimeStamp", &FakeSignalGetTimeStamp), Proc("SignalGetQuality", &FakeSignalGetQuality),
        Proc("GetLastCallErrorString", &FakeLastError),
    };
    std::erase_if(procs, [&](const win::ModuleProc& proc) { return proc.name == without; });
    return procs;
}

// --- a component with properties of the kinds items feed ---

enum TSampleSwitch { ssOff, ssOn };

// Built on first use and the same object on every call. The names follow the order of the
// enumerators, so ssOn, value 1, is the second.
const classes::TTypeInfo& SampleSwitchType()
{
    static const classes::TTypeInfo type = classes::EnumType("TSampleSwitch", {"ssOff", "ssOn"});
    return type;
}

// Has an integer behind a getter and setter, and a string, an enumeration and a float written
// straight to their fields. Of these only Reading sends its value on, so it alone can show whether
// a received value is echoed.
class Meter : public components::TinCustomComponent {
public:
    using TinCustomComponent::TinCustomComponent;

    static const classes::TClassInfo& StaticClass()
    {
        // The base's class information is passed along, which is how a dotted name such as
        // Font.Size is found on a meter although only four properties are added here.
        static const classes::TClassInfo info("TMeter", &components::TinCustomComponent::StaticClass(), [](classes::TClassInfo& c) {
            classes::ClassBuilder<Meter>(c)
                .Property("Reading", &Meter::Reading, &Meter::SetReading)
                .Property("Label", &Meter::label)
                .Property("Switch", SampleSwitchType(), &Meter::switchState)
                .Property("Level", &Meter::level);
        });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    std::int32_t Reading() const { return reading_; }
    // A changed reading goes to the server, as an instrument's setters do.
    void SetReading(std::int32_t value)
    {
        // Stored first, then sent on every call, also when the value is the same as before. An
        // item delivering received data comes through this setter too, and nothing may go out
        // then.
        reading_ = value;
        SendPropertyValue("Reading", rtl::Variant(value));
    }

    std::string label;
    TSampleSwitch switchState = ssOff;
    double level = 0;

protected:
    void PaintContent(gui::TCanvas*) override {}

private:
    std::int32_t reading_ = 0;
};

class OPCTest : public components_test::LibraryFixture {
protected:
    void TearDown() override
    {
        win::UnregisterModule(components::OPCLibraryName);
        LibraryFixture::TearDown();
    }

    // Starts the library again with the stand-in registered.
    void InstallFake(const std::string& without = "")
    {
        // The order matters: the record is emptied, the module registered, and only then the
        // library restarted, because it looks for the module as it starts.
        Fake() = FakeLibrary();
        win::RegisterModule(components::OPCLibraryName, FakeProcs(without));
        Restart();
        ASSERT_TRUE(components::OPCLibraryLoaded());
    }

    // Gives a complete item that has not connected yet. The collection of the meter holds it, so
    // callers must not delete it.
    static TinOPCItem* AddItem(Meter& meter, const std::string& property)
    {
        auto* item = static_cast<TinOPCItem*>(meter.OPCItems().Add());
        // Switched off before the names are set, so that no signal is added halfway and each test
        // decides when Connect runs.
        item->SetAutoConnect(false);
        item->SetPropertyName(property);
        item->SetServerName("Plant.Server");
        item->SetGroupName("Pumps");
        item->SetItemName("P101." + property);
        return item;
    }

    // The writer is a temporary and ends with its statement, before the stream's memory is read.
    // The length is passed because the binary form may hold zero bytes, at which a plain C string
    // would stop.
    static std::string WriteBinary(classes::TComponent& component)
    {
        rtl::TMemoryStream stream;
        classes::TWriter(stream).WriteRootComponent(&component);
        return std::string(stream.Memory(), std::size_t(stream.Size()));
    }

    // The position goes back to 0 because writing leaves it at the end, where the reader would
    // find nothing. The caller owns the component that is read.
    static std::unique_ptr<classes::TComponent> ReadBinary(const std::string& bytes)
    {
        rtl::TMemoryStream stream;
        stream.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
        stream.SetPosition(0);
        return std::unique_ptr<classes::TComponent>(classes::TReader(stream).ReadRootComponent(nullptr));
    }
};

TEST_F(OPCTest, WithoutTheLibraryNothingReachesItAndNothingIsReported)
{
    // SetUp has started the library with no module registered, which is the state this test needs.
    EXPECT_FALSE(components::OPCLibraryLoaded());
    // Called directly, each routine throws the same message. The item methods further down meet
    // the same missing library and must stay quiet.
    const std::vector<std::pair<const char*, std::function<void()>>> routines = {
        {"SignalAdd", [] { components::OPCSignalAdd(u"", u"", u"", u"", 500, 0, nullptr); }},
        {"SignalRemove", [] { components::OPCSignalRemove(1); }},
        {"SignalGetActive", [] { components::OPCSignalGetActive(1); }},
        {"SignalGetUpdateSuspended", [] { components::OPCSignalGetUpdateSuspended(1); }},
        {"SignalSendData", [] { components::OPCSignalSendData(1, rtl::Variant(1)); }},
        {"SignalGetData", [] { components::OPCSignalGetData(1); }},
        {"SignalGetTimeStamp", [] { components::OPCSignalGetTimeStamp(1); }},
        {"SignalGetQuality", [] { components::OPCSignalGetQuality(1); }},
    };
    for (const auto& [name, call] : routines) {
        SCOPED_TRACE(name);
        try {
            call();
            // Reached only if the call returned without throwing. It marks the failure and lets
            // the loop go on to the other routines.
            ADD_FAILURE() << "no error";
        } catch (const rtl::Exception& error) {
            EXPECT_EQ(error.Message(), "Instrument OPC DLL Not Found.");
        }
    }
    Meter meter(nullptr);
    TinOPCItem* item = AddItem(meter, "Reading");
    EXPECT_NO_THROW(item->Connect());
    EXPECT_NO_THROW(item->Disconnect());
    EXPECT_NO_THROW(item->Send(rtl::Variant(3)));
    EXPECT_FALSE(item->Active());
    EXPECT_FALSE(item->UpdateSuspended());
    EXPECT_FALSE(meter.SendPropertyValue("Reading", rtl::Variant(3)));
    // All names are set by now, so automatic connection has what it needs, yet the handle stays 0,
    // meaning no signal.
    item->SetAutoConnect(true);
    EXPECT_EQ(item->SignalHandle(), 0);
}

TEST_F(OPCTest, MissingEntryPointsAndLibraryErrorsAreNamed)
{
    // The module itself is found, so the library counts as loaded. The gap shows only when the
    // function is used.
    InstallFake("SignalRemove");
    Meter meter(nullptr);
    TinOPCItem* item = AddItem(meter, "Reading");
    try {
        // The item never connected, yet Disconnect still goes to SignalRemove and so meets the
        // missing entry.
        item->Disconnect();
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& error) {
        EXPECT_EQ(error.Message(), "Function \"SignalRemove\" not found in \"iOPC2.dll\".");
    }
    // Removing the item must pass without an exception even though SignalRemove is missing, as one
    // escaping here would fail the test. It happens before an error text is set, so that only the
    // direct call below meets the text.
    meter.OPCItems().Clear();

    Fake().lastError = "bad";
    try {
        components::OPCSignalGetQuality(1);
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& error) {
        EXPECT_EQ(error.Message(), "bad");
    }
    // The meter's destruction and the teardown then run without an error text waiting.
    Fake().lastError.clear();
}

TEST_F(OPCTest, ACompleteItemAddsItsSignalWithTheKindOfItsProperty)
{
    InstallFake();
    Meter meter(nullptr);
    AddItem(meter, "Label")->Connect();
    AddItem(meter, "Reading")->Connect();
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(Fake().added.size(), 2u);
    // Refers into the vector, where another added signal could move the entries, so it is read
    // before the next Connect.
    const SignalAddCall& text = Fake().added[0];
    EXPECT_EQ(text.computer, u"Local");
    EXPECT_EQ(text.server, u"Plant.Server");
    EXPECT_EQ(text.item, u"P101.Label");
    EXPECT_EQ(text.group, u"Pumps");
    // AddItem sets neither the rate nor the computer, so 500 and Local are the item's own
    // defaults.
    EXPECT_EQ(text.updateRate, 500);
    EXPECT_EQ(text.reserved, 0);
    // The string property asks for type 8, the integer one below for 0.
    EXPECT_EQ(text.dataType, 8);
    EXPECT_EQ(Fake().added[1].dataType, 0);
    EXPECT_EQ(meter.OPCItems().Item(1)->SignalHandle(), 2);

    // An item without a server and a group names no signal.
    auto* incomplete = static_cast<TinOPCItem*>(meter.OPCItems().Add());
    incomplete->SetAutoConnect(false);
    incomplete->SetPropertyName("Reading");
    incomplete->SetItemName("x");
    incomplete->Connect();
    EXPECT_EQ(Fake().added.size(), 2u);
}

TEST_F(OPCTest, NewDataOfGoodQualitySetsTheProperty)
{
    // Set before InstallFake, whose restart makes the library read the locale again. That is why
    // "2,5" arrives as 2.5 below.
    rtl::SetLocaleSource(rtl::FixedLocaleSource::Germany());
    InstallFake();
    Meter meter(nullptr);
    struct Case {
        const char* property;
        rtl::Variant value;
        std::function<void()> check;
    };
    // The names are matched without regard to case, as "switch" shows, and may lead into a
    // sub-object. The text "x" names neither switch value and still gives ssOn.
    const Case cases[] = {
        {"Reading", rtl::Variant(std::string("42")), [&] { EXPECT_EQ(meter.Reading(), 42); }},
        {"switch", rtl::Variant(std::string("x")), [&] { EXPECT_EQ(meter.switchState, ssOn); }},
        {"Level", rtl::Variant(std::string("2,5")), [&] { EXPECT_EQ(meter.level, 2.5); }},
        {"Font.Size", rtl::Variant(std::string("12")), [&] { EXPECT_EQ(meter.Font()->Size(), 12); }},
        {"Label", rtl::Variant(std::string("Running")), [&] { EXPECT_EQ(meter.label, "Running"); }},
    };
    int notices = 0;
    // The event is bound to a member function of an object, so the count is wrapped in one.
    struct Counter {
        int* count;
        void Noticed(classes::TObject*, int) { ++*count; }
    } counter{&notices};
    meter.OnNewOPCData = components::TinOPCNewDataEvent::Of<&Counter::Noticed>(&counter);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        TinOPCItem* item = AddItem(meter, c.property);
        // Connecting comes first, as it appends the callback that back() then picks. NewData works
        // at once, so the checks follow without pumping messages.
        item->Connect();
        Fake().data = c.value;
        Fake().callbacks.back()->NewData();
        EXPECT_TRUE(item->QualityGood());
        EXPECT_EQ(item->TimeStamp(), 45000.5);
        c.check();
    }
    // One notice for each of the five cases, whichever kind of property was set.
    EXPECT_EQ(notices, 5);
    // A received value is not sent back to the server; a value set by the program is.
    EXPECT_TRUE(Fake().sent.empty());
    meter.SetReading(7);
    // Reading was the first item connected, so the value goes out on handle 1. The other four
    // items feed other properties and send nothing.
    EXPECT_EQ(Fake().sent, (std::vector<std::pair<std::int32_t, std::string>>{{1, "7"}}));
}

TEST_F(OPCTest, BadQualitySetsTheErrorFlagInsteadOfTheProperty)
{
    InstallFake();
    Meter meter(nullptr);
    TinOPCItem* item = AddItem(meter, "Reading");
    // With this on, poor quality shows in the component's error flag.
    item->SetAutoError(true);
    item->Connect();
    Fake().quality = 0;
    Fake().data = rtl::Variant(std::string("42"));
    // Data is waiting, but with quality 0 it is not applied: Reading stays 0 instead of becoming
    // 42.
    Fake().callbacks.back()->NewData();
    EXPECT_TRUE(meter.ErrorActive());
    EXPECT_EQ(meter.Reading(), 0);
    // The data is unchanged, so the second notice alone must both clear the flag and deliver 42.
    Fake().quality = 0xC0;
    Fake().callbacks.back()->NewData();
    EXPECT_FALSE(meter.ErrorActive());
    EXPECT_EQ(meter.Reading(), 42);
}

TEST_F(OPCTest, PropertyKindsAreFoundByDottedNamesOrNotAtAll)
{
    // Kinds come from the class table alone, so no client library is installed here.
    Meter meter(nullptr);
    // A name gives Unknown when a part is empty, as in "Font.", or when it steps into something
    // without parts, as in "Reading.x". The 200 dots check that a long run of empty parts ends the
    // same way.
    const std::pair<std::string, classes::TTypeKind> cases[] = {
        {"Reading", classes::TTypeKind::Integer},  {"READING", classes::TTypeKind::Integer},
        {"Label", classes::TTypeKind::LString},    {"Level", classes::TTypeKind::Float},
        {"Switch", classes::TTypeKind::Enumeration}, {"font.size", classes::TTypeKind::Integer},
        {"Font", classes::TTypeKind::Class},       {"Nothing", classes::TTypeKind::Unknown},
        {"Font.", classes::TTypeKind::Unknown},    {"Reading.x", classes::TTypeKind::Unknown},
        {std::string(200, '.'), classes::TTypeKind::Unknown}, {"", classes::TTypeKind::Unknown},
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(meter.PropertyKindByName(name), kind) << name;
    // The item must give the same answer as the direct lookup.
    TinOPCItem* item = AddItem(meter, std::string(200, '.'));
    EXPECT_EQ(item->PropertyKind(), classes::TTypeKind::Unknown);
}

TEST_F(OPCTest, ItemsAreStoredWithTheComponentOnlyWhenThereAreAny)
{
    classes::RegisterClass(Meter::StaticClass());
    // A component without items must not even mention the collection in its stored form.
    components::TinGradient plain(nullptr);
    plain.SetName("Background");
    EXPECT_EQ(WriteBinary(plain).find("OPCItems"), std::string::npos);

    components::TinGradient gradient(nullptr);
    gradient.SetName("Background");
    for (const char* property : {"ColorStart", "Direction"}) {
        auto* item = static_cast<TinOPCItem*>(gradient.OPCItems().Add());
        item->SetAutoConnect(false);
        item->SetPropertyName(property);
        item->SetServerName("Plant.Server");
        item->SetItemName(std::string("Colour.") + property);
        // Differs from the default of 500, so a rate lost on the way would be noticed.
        item->SetUpdateRate(250);
        item->SetAutoError(true);
    }
    const std::string binary = WriteBinary(gradient);
    const std::string text = classes::ObjectBinaryToText(binary);
    // Both roads are checked: the binary form as written, and the one rebuilt from its text form.
    for (const std::string& form : {binary, classes::ObjectTextToBinary(text)}) {
        std::unique_ptr<classes::TComponent> loaded = ReadBinary(form);
        // The cast to a reference throws if another class was created. The copy belongs to loaded
        // and ends with this round.
        auto& copy = dynamic_cast<components::TinGradient&>(*loaded);
        ASSERT_EQ(copy.OPCItems().Count(), 2);
        for (int i = 0; i < 2; ++i) {
            const TinOPCItem& a = *gradient.OPCItems().Item(i);
            const TinOPCItem& b = *copy.OPCItems().Item(i);
            EXPECT_EQ(b.PropertyName(), a.PropertyName());
            EXPECT_EQ(b.ServerName(), a.ServerName());
            EXPECT_EQ(b.ItemName(), a.ItemName());
            // Never set on the original, so the default has to be there after loading.
            EXPECT_EQ(b.ComputerName(), "Local");
            EXPECT_EQ(b.UpdateRate(), 250);
            EXPECT_FALSE(b.AutoConnect());
            EXPECT_TRUE(b.AutoError());
        }
        // Item 1 feeds Direction. Finding its kind shows that the loaded item is tied to the
        // component it was loaded with.
        EXPECT_EQ(copy.OPCItems().Item(1)->PropertyKind(), classes::TTypeKind::Enumeration);
    }

    // Stored as anything but a collection, the items are dropped and the rest still loads.
    std::string damaged = text;
    const std::size_t start = damaged.find("OPCItems = <");
    ASSERT_NE(start, std::string::npos);
    // None of the stored values contains this sign, so the first one after the start closes the
    // collection. The replacement covers it too, hence end + 1.
    const std::size_t end = damaged.find('>', start);
    damaged.replace(start, end + 1 - start, "OPCItems = 5");
    std::unique_ptr<classes::TComponent> loaded = ReadBinary(classes::ObjectTextToBinary(damaged));
    auto& copy = dynamic_cast<components::TinGradient&>(*loaded);
    EXPECT_EQ(copy.OPCItems().Count(), 0);
    // The name shows that the mismatch cost only the items and not the rest of the component.
    EXPECT_EQ(copy.Name(), "Background");
    // The class register outlasts the test, so the entry is taken out again.
    classes::UnRegisterClass(Meter::StaticClass());
}

}  // namespace
