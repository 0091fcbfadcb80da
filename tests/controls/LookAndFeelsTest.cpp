// Look-and-feel objects: values inherited from masters and the root, the painter they choose, their
// notifications, the controller, stored form data, and the re-evaluation after a system colour change.

#include "controls/lookandfeel/clLookAndFeels.h"
#include "controls/painters/clOffice11Painter.h"

#include "controls/painters/uxOffice11Colors.h"
#include "platform/classes/ComponentReader.h"
#include "platform/classes/ComponentWriter.h"
#include "platform/classes/Reflection.h"
#include "platform/classes/TextForm.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/rtl/Streams.h"
#include "tests/controls/ControlsFixture.h"
#include "tests/support/CaughtExceptions.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using controls::TclLookAndFeel;
using controls::TclLookAndFeelValues;

// A dependant that records what it hears; it may run an action inside a notification.
class Listener : public classes::TNonRefCountedObject, public controls::IclLookAndFeelListener {
public:
    // The journal is borrowed and may be null. Listeners that share one leave their names in it in
    // the order in which they were told.
    Listener(std::vector<std::string>* journal = nullptr, std::string name = {})
        : journal_(journal), name_(std::move(name))
    {
    }
    classes::TObject* ListenerObject() override { return this; }
    void LookAndFeelChanged(TclLookAndFeel*, TclLookAndFeelValues values) override
    {
        // Recorded before the action runs, so the change counts even when the action takes this
        // listener off the list.
        changes.push_back(values);
        if (journal_)
            journal_->push_back(name_);
        if (onChange)
            onChange();
    }
    // The pointer is kept for comparison and never followed, since its object is about to be gone.
    void LookAndFeelDestroying(TclLookAndFeel* sender) override { destroyed.push_back(sender); }

    std::vector<TclLookAndFeelValues> changes;
    std::vector<TclLookAndFeel*> destroyed;
    std::function<void()> onChange;

private:
    std::vector<std::string>* journal_;
    std::string name_;
};

// A skin's painter: an Office 2003 child.
class SkinPainter : public controls::TclOffice11LookAndFeelPainter {
public:
    SkinPainter() = default;
};
// One object for the whole program: the tests compare its address with the painter a look-and-feel
// chooses, and the registered pointer stays valid between tests.
const SkinPainter skinPainter;

class LookAndFeelTest : public controlstest::ControlsTest {
protected:
    // Asks again on each call, because some tests finalise and initialise the look-and-feels,
    // after which a kept reference could be stale.
    static TclLookAndFeel& Root() { return *controls::GetRootLookAndFeel(); }
    static void RegisterSkin(const char* name)
    {
        std::unique_ptr<classes::TObject> data = std::make_unique<classes::TObject>();
        // A fatal check leaves this helper and not the test that called it, so such a test runs on
        // and fails at its painter checks.
        ASSERT_TRUE(controls::clGetStylePainterRegistry()->RegisterStylePainter(name, &skinPainter, data));
    }
};

TEST_F(LookAndFeelTest, ValuesComeFromTheRootUntilSetLocally)
{
    // Declared before the look-and-feel and so destroyed after it: a dying look-and-feel still
    // calls the listeners on its list.
    Listener listener;
    TclLookAndFeel look(nullptr);
    look.AddChangeListener(&listener);
    EXPECT_EQ(look.Kind(), controls::lfUltraFlat);
    EXPECT_FALSE(look.NativeStyle());
    EXPECT_EQ(look.SkinName(), "");
    EXPECT_EQ(look.GetActivePainter(), controls::TclUltraFlatLookAndFeelPainter::Class());

    // The look-and-feel has no kind of its own, so the root's new one shows through at once and is
    // reported as a change of its own.
    Root().SetKind(controls::lfOffice11);
    EXPECT_EQ(look.Kind(), controls::lfOffice11);
    EXPECT_EQ(look.GetActivePainter(), controls::TclOffice11LookAndFeelPainter::Class());
    // The whole list is compared, which also proves that there was one notification and that it
    // named no other value.
    EXPECT_EQ(listener.changes, (std::vector<TclLookAndFeelValues>{controls::lfvKind}));

    // Set to the value it already has: assigned, but nobody hears of it, and the root no longer reaches it.
    look.SetKind(controls::lfOffice11);
    EXPECT_EQ(look.AssignedValues(), controls::lfvKind);
    EXPECT_EQ(listener.changes.size(), 1u);
    Root().SetKind(controls::lfFlat);
    EXPECT_EQ(look.Kind(), controls::lfOffice11);
    EXPECT_EQ(listener.changes.size(), 1u);

    // Cleared again, it follows the root and hears of the difference.
    look.Reset();
    EXPECT_EQ(look.Kind(), controls::lfFlat);
    EXPECT_EQ(listener.changes.back(), controls::lfvKind);
}

TEST_F(LookAndFeelTest, MastersChainAndFallBackToTheRootWhenTheyDie)
{
    Listener listener;
    TclLookAndFeel child(nullptr);
    child.AddChangeListener(&listener);
    {
        TclLookAndFeel master(nullptr);
        master.SetKind(controls::lfStandard);
        // The kind in effect goes from the root's ultra flat to the master's standard. Nothing
        // else differs between the two, so the kind alone is reported.
        child.ChangeMaster(&master);
        EXPECT_EQ(child.EffectiveMaster(), &master);
        EXPECT_EQ(child.Kind(), controls::lfStandard);
        EXPECT_EQ(listener.changes, (std::vector<TclLookAndFeelValues>{controls::lfvKind}));
        master.SetNativeStyle(true);
        EXPECT_TRUE(child.NativeStyle());
        EXPECT_EQ(listener.changes.back(), controls::lfvNativeStyle);
        // The root's changes go through the master, which overrides the kind only.
        Root().SetSkinName("Nowhere");
        EXPECT_EQ(child.SkinName(), "Nowhere");
        Root().SetKind(controls::lfOffice11);
        // The master has set its own kind, so the root's change stops there, while the skin name,
        // which the master has not set, came through.
        EXPECT_EQ(child.Kind(), controls::lfStandard);
    }
    // The master died at the end of the block. The child must have let go of it, or this and the
    // following reads would follow a dangling pointer.
    EXPECT_EQ(child.Master(), nullptr);
    EXPECT_EQ(child.EffectiveMaster(), &Root());
    EXPECT_EQ(child.Kind(), controls::lfOffice11);
    EXPECT_FALSE(child.NativeStyle());
    // Falling back to the root changes the kind from standard to Office 2003 and native style from
    // true to false, both told together. The skin name was the root's all along and is left out.
    EXPECT_EQ(listener.changes.back(), controls::lfvKind | controls::lfvNativeStyle);
}

TEST_F(LookAndFeelTest, AssignCopiesOwnValuesAndMaster)
{
    TclLookAndFeel master(nullptr);
    master.SetKind(controls::lfFlat);
    TclLookAndFeel source(nullptr);
    source.ChangeMaster(&master);
    // The source sets the skin name itself and takes its kind from the master, which lets the test
    // tell own values from inherited ones.
    source.SetSkinName("Black");
    Listener listener;
    TclLookAndFeel target(nullptr);
    target.AddChangeListener(&listener);
    target.Assign(&source);
    EXPECT_EQ(target.Master(), &master);
    // The kind is not copied as a value: the target gets flat through the copied master and would
    // follow it later.
    EXPECT_EQ(target.AssignedValues(), controls::lfvSkinName);
    EXPECT_EQ(target.Kind(), controls::lfFlat);
    EXPECT_EQ(target.SkinName(), "Black");
    // Master and values are taken over as one change, so a listener hears once, of both
    // differences, and not of a state halfway.
    EXPECT_EQ(listener.changes, (std::vector<TclLookAndFeelValues>{controls::lfvKind | controls::lfvSkinName}));
}

TEST_F(LookAndFeelTest, PainterStylesSetKindOrNativeStyle)
{
    struct Case {
        int style;
        controls::TclLookAndFeelKind kind;
        bool native;
    };
    // The rows run in order on one object. Row 3 expects the kind of row 2 with native style on,
    // and row 4 must switch native style off again.
    const Case cases[] = {{0, controls::lfFlat, false},
                          {1, controls::lfStandard, false},
                          {2, controls::lfUltraFlat, false},
                          {3, controls::lfUltraFlat, true},
                          {4, controls::lfOffice11, false}};
    TclLookAndFeel look(nullptr);
    // Begins with a kind that row 0 does not expect, so the first row has to change something.
    look.SetKind(controls::lfOffice11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        look.SetFromPainterStyle(c.style);
        EXPECT_EQ(look.Kind(), c.kind);
        EXPECT_EQ(look.NativeStyle(), c.native);
    }
}

TEST_F(LookAndFeelTest, SkinsAndTheNativeStyleChooseThePainter)
{
    RegisterSkin("Black");
    Listener listener;
    TclLookAndFeel look(nullptr);
    look.SetKind(controls::lfStandard);

    look.SetSkinName("Lilac");  // no such skin: the kind's painter
    EXPECT_EQ(look.SkinPainter(), nullptr);
    EXPECT_EQ(look.GetActivePainter(), controls::TclStandardLookAndFeelPainter::Class());

    // Skin names are matched without regard to case: this finds the skin registered as Black, and
    // BLACK removes it further down.
    look.SetSkinName("black");
    EXPECT_EQ(look.SkinPainter(), &skinPainter);
    EXPECT_EQ(look.GetActivePainter(), &skinPainter);
    EXPECT_EQ(look.PainterForThemedType(controls::totScrollBar), &skinPainter);

    // Native style without visual styles: the kind's painter, and no skin is looked up.
    look.SetNativeStyle(true);
    EXPECT_EQ(look.SkinPainter(), nullptr);
    EXPECT_EQ(look.GetActivePainter(), controls::TclStandardLookAndFeelPainter::Class());
    EXPECT_EQ(look.PainterForThemedType(controls::totScrollBar), controls::TclStandardLookAndFeelPainter::Class());

    look.SetNativeStyle(false);
    // The switch holds for the whole program, so it is turned back on below. The look-and-feel is
    // refreshed after each turn to choose its painter anew.
    controls::clSetSkinsEnabled(false);
    look.RefreshAll();
    EXPECT_EQ(look.GetActivePainter(), controls::TclStandardLookAndFeelPainter::Class());
    controls::clSetSkinsEnabled(true);
    look.RefreshAll();

    // A control may force its painter.
    look.SetPainter(controls::TclFlatLookAndFeelPainter::Class());
    // The skin is still named and skins are enabled, so the forced painter has to win over both
    // the skin and the kind.
    EXPECT_EQ(look.GetActivePainter(), controls::TclFlatLookAndFeelPainter::Class());
    // Null hands the choice back to the skin, the native style and the kind.
    look.SetPainter(nullptr);

    // Removing the skin refreshes the look-and-feels that use it.
    look.AddChangeListener(&listener);
    // The listener joined just before this, so its list holds nothing from the earlier steps.
    ASSERT_TRUE(controls::clGetStylePainterRegistry()->UnregisterStylePainter("BLACK"));
    // A refresh reports all three values, although kind, native style and skin name are what they
    // were: the painter behind them is what changed.
    EXPECT_EQ(listener.changes, (std::vector<TclLookAndFeelValues>{controls::lfvKind | controls::lfvNativeStyle |
                                                                    controls::lfvSkinName}));
    EXPECT_EQ(look.GetActivePainter(), controls::TclStandardLookAndFeelPainter::Class());
}

TEST_F(LookAndFeelTest, InheritedSkinNameFindsTheMastersSkin)
{
    RegisterSkin("Black");
    Root().SetSkinName("Black");
    TclLookAndFeel look(nullptr);
    // The look-and-feel has set no name itself. The skin is looked up by the name in effect, here
    // the root's.
    EXPECT_EQ(look.SkinPainter(), &skinPainter);
    Root().SetSkinName("");
    EXPECT_EQ(look.SkinPainter(), nullptr);
    EXPECT_EQ(look.GetActivePainter(), controls::TclUltraFlatLookAndFeelPainter::Class());
}

TEST_F(LookAndFeelTest, ListenersAreListedOnceAndNoneIsSkippedWhenOneLeaves)
{
    TclLookAndFeel look(nullptr);
    std::vector<std::string> journal;
    Listener first(&journal, "first");
    Listener second(&journal, "second");
    Listener third(&journal, "third");
    // The first listener leaves during its own call. A loop that went on by position in the
    // shortened list would step over the second one.
    first.onChange = [&] { look.RemoveChangeListener(&first); };
    look.AddChangeListener(&first);
    look.AddChangeListener(&second);
    // Added a second time, yet it stands once in the journal below.
    look.AddChangeListener(&second);
    look.AddChangeListener(&third);
    struct Event {
        std::vector<std::string>* journal;
        std::vector<TclLookAndFeelValues> values;
        void Changed(TclLookAndFeel*, TclLookAndFeelValues changed)
        {
            values.push_back(changed);
            journal->push_back("event");
        }
    } event{&journal, {}};
    // The event is a single handler beside the list of listeners, and the journal shows that it is
    // called after all of them.
    look.OnChanged = rtl::Method<void(TclLookAndFeel*, TclLookAndFeelValues)>::Of<&Event::Changed>(&event);
    look.SetKind(controls::lfFlat);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "third", "event"}));
    EXPECT_EQ(event.values, (std::vector<TclLookAndFeelValues>{controls::lfvKind}));
    // The event and the listeners were declared after the look-and-feel and die before it, so they
    // are detached here. The first listener has already removed itself.
    look.OnChanged = nullptr;
    look.RemoveChangeListener(&second);
    look.RemoveChangeListener(&third);
}

TEST_F(LookAndFeelTest, DyingLookAndFeelTellsItsListeners)
{
    Listener listener;
    // Made with new so that the test decides when it dies, while the listener is still there to be
    // told.
    TclLookAndFeel* look = new TclLookAndFeel(nullptr);
    look->AddChangeListener(&listener);
    delete look;
    // The address is compared after the delete but never followed.
    EXPECT_EQ(listener.destroyed, (std::vector<TclLookAndFeel*>{look}));
}

TEST_F(LookAndFeelTest, LookAndFeelsOutliveTheRoot)
{
    Root().SetKind(controls::lfStandard);
    {
        TclLookAndFeel look(nullptr);
        TclLookAndFeel child(nullptr);
        child.ChangeMaster(&look);
        // The root goes while two look-and-feels still depend on it, one directly and one through
        // its master.
        controls::detail::FinalizeLookAndFeels();
        EXPECT_EQ(look.EffectiveMaster(), nullptr);
        // With nobody left to inherit from, the kind last taken from the root is kept rather than
        // a default.
        EXPECT_EQ(look.Kind(), controls::lfStandard);
        look.SetKind(controls::lfFlat);
        // The tie between master and child does not need the root, so a change still travels along
        // it.
        EXPECT_EQ(child.Kind(), controls::lfFlat);
    }
    // Brings the root back for the tests that follow, after both objects have also been destroyed
    // without one.
    controls::detail::InitializeLookAndFeels();
}

TEST_F(LookAndFeelTest, ControllersEditTheRootAndTheLastOneResetsIt)
{
    Listener listener;
    TclLookAndFeel look(nullptr);
    look.AddChangeListener(&listener);
    auto first = std::make_unique<controls::TclLookAndFeelController>(nullptr);
    auto second = std::make_unique<controls::TclLookAndFeelController>(nullptr);
    first->SetKind(controls::lfStandard);
    second->SetNativeStyle(true);
    EXPECT_EQ(Root().AssignedValues(), controls::lfvKind | controls::lfvNativeStyle);
    // The controllers hold no values of their own: the first one reads from the root what the
    // second one wrote there.
    EXPECT_EQ(first->NativeStyle(), true);
    EXPECT_EQ(look.Kind(), controls::lfStandard);
    // A controller listens to the root only.
    look.AddChangeListener(first.get());
    first.reset();
    // One controller is still alive, so the root keeps its values.
    EXPECT_EQ(Root().Kind(), controls::lfStandard);
    // Emptied so that the check below sees the reset by the last controller and nothing from
    // before.
    listener.changes.clear();
    second.reset();
    EXPECT_EQ(Root().AssignedValues(), 0);
    EXPECT_EQ(look.Kind(), controls::lfUltraFlat);
    EXPECT_FALSE(look.NativeStyle());
    // The reset clears both values as one change, from standard to ultra flat and from native to
    // not native.
    EXPECT_EQ(listener.changes, (std::vector<TclLookAndFeelValues>{controls::lfvKind | controls::lfvNativeStyle}));
}

TEST_F(LookAndFeelTest, ControllerWithoutRootAnswersDefaults)
{
    controls::TclLookAndFeelController controller(nullptr);
    controls::detail::FinalizeLookAndFeels();
    controller.SetKind(controls::lfFlat);
    // The kind set just before went nowhere, since there was no root to take it, and reading
    // answers the default.
    EXPECT_EQ(controller.Kind(), controls::lfUltraFlat);
    EXPECT_FALSE(controller.NativeStyle());
    EXPECT_EQ(controller.SkinName(), "");
    // Other tests expect a root, and it returns before the controller goes out of scope.
    controls::detail::InitializeLookAndFeels();
}

// A component with a look-and-feel, as a control stores it.
class Owner : public classes::TComponent {
public:
    explicit Owner(classes::TComponent* owner) : TComponent(owner) {}
    static const classes::TClassInfo& StaticClass()
    {
        // The name given here is the class name the form texts below use. The information is built
        // once, on the first call.
        static const classes::TClassInfo info("TLookOwner", &TComponent::StaticClass(), [](classes::TClassInfo& c) {
            // The property has a getter and no setter: a reader fills the look-and-feel that
            // already exists and does not replace it, so the pointer must not be null.
            classes::ClassBuilder<Owner>(c).Property("LookAndFeel", &Owner::LookAndFeel);
        });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }
    TclLookAndFeel* LookAndFeel() const { return look.get(); }

    // Created together with the component and never exchanged, so its address holds for the
    // component's whole life.
    std::unique_ptr<TclLookAndFeel> look = std::make_unique<TclLookAndFeel>(this);
};

std::string Store(classes::TComponent& owner)
{
    rtl::TMemoryStream stream;
    {
        classes::TWriter writer(stream);
        // The null ancestor means that there is no inherited form to compare with, so values are
        // left out by their own rules for storing.
        writer.WriteDescendent(&owner, nullptr);
    }
    std::string bytes(std::size_t(stream.Size()), '\0');
    // Writing left the position at the end, and reading from there would find nothing.
    stream.SetPosition(0);
    stream.ReadBuffer(bytes.data(), std::int64_t(bytes.size()));
    return classes::ObjectBinaryToText(bytes);
}

void Load(Owner& owner, const std::string& text)
{
    // Reads over the given component, so values from an earlier load stay unless the text names
    // them. Components nested in the text are created and owned by it.
    rtl::TStringStream stream(classes::ObjectTextToBinary(text));
    classes::TReader(stream).ReadRootComponent(&owner);
}

TEST_F(LookAndFeelTest, StoredFormKeepsAssignedValuesAndUnknownSkins)
{
    Owner owner(nullptr);
    owner.SetName("Owner1");
    EXPECT_EQ(Store(owner).find("LookAndFeel"), std::string::npos);

    // False is what it would inherit anyway, but it is now assigned, and that decides whether it
    // is stored.
    owner.look->SetNativeStyle(false);
    owner.look->SetSkinName("Black");  // no such skin
    const std::string text = Store(owner);
    EXPECT_EQ(text.find("LookAndFeel.Kind"), std::string::npos);
    EXPECT_NE(text.find("LookAndFeel.NativeStyle = False"), std::string::npos);
    EXPECT_NE(text.find("LookAndFeel.SkinName = 'Black'"), std::string::npos);
    // The first and the last find meet at one place, so the name is stored once even though no
    // such skin is registered.
    EXPECT_EQ(text.find("SkinName"), text.rfind("SkinName"));

    Owner copy(nullptr);
    Load(copy, text);
    EXPECT_EQ(copy.look->SkinName(), "Black");
    // The loaded copy knows which values were assigned and not just what they are, so its kind
    // still follows the root.
    EXPECT_EQ(copy.look->AssignedValues(), controls::lfvNativeStyle | controls::lfvSkinName);
    EXPECT_EQ(copy.look->SkinPainter(), nullptr);

    Load(copy, "object Owner1: TLookOwner\n  LookAndFeel.Kind = lfOffice11\nend\n");
    EXPECT_EQ(copy.look->Kind(), controls::lfOffice11);
}

TEST_F(LookAndFeelTest, KindOutsideTheEnumerationIsAReadErrorNamingTheProperty)
{
    Owner owner(nullptr);
    try {
        Load(owner, "object Owner1: TLookOwner\n  LookAndFeel.Kind = lfPlastic\nend\n");
        FAIL() << "no error";
    } catch (const rtl::EReadError& e) {
        EXPECT_NE(e.Message().find("LookAndFeel.Kind"), std::string::npos) << e.Message();
    }
    // The failed value has not been marked as assigned, so the kind is still inherited.
    EXPECT_EQ(owner.look->AssignedValues(), 0);
}

TEST_F(LookAndFeelTest, StoredControllerSetsTheRootAndItsEndResetsIt)
{
    {
        Owner form(nullptr);
        Load(form, "object Form1: TLookOwner\n"
                   "  object Controller1: TclLookAndFeelController\n"
                   "    Kind = lfFlat\n"
                   "    SkinName = 'Black'\n"
                   "  end\n"
                   "end\n");
        // Fatal, because the component at index 0 is used below.
        ASSERT_EQ(form.ComponentCount(), 1);
        EXPECT_EQ(Root().Kind(), controls::lfFlat);
        EXPECT_EQ(Root().SkinName(), "Black");
        // The form's own look-and-feel sets nothing and gets the kind the controller gave to the
        // root.
        EXPECT_EQ(form.look->Kind(), controls::lfFlat);
        // Written on its own: the kind and the skin name, the defaults left out.
        const std::string text = Store(*form.Components(0));
        EXPECT_NE(text.find("Kind = lfFlat"), std::string::npos) << text;
        EXPECT_NE(text.find("SkinName = 'Black'"), std::string::npos) << text;
        EXPECT_EQ(text.find("NativeStyle"), std::string::npos) << text;
    }
    // The form owned the controller and took it along at the end of the block. It was the last
    // one, so the root is reset.
    EXPECT_EQ(Root().AssignedValues(), 0);
    EXPECT_EQ(Root().Kind(), controls::lfUltraFlat);
}

TEST_F(LookAndFeelTest, SystemColourChangeRefreshesOffice2003ColoursThenEveryLookAndFeel)
{
    Listener listener;
    TclLookAndFeel first(nullptr);
    TclLookAndFeel second(nullptr);
    second.ChangeMaster(&first);
    const gui::TColor before = controls::uxOffice11Color(1);
    std::vector<gui::TColor> seen;
    // Notes the colour as it is during the notification. If the look-and-feels were told before
    // the colour table was renewed, the old colour would stand in this list.
    listener.onChange = [&] { seen.push_back(controls::uxOffice11Color(1)); };
    second.AddChangeListener(&listener);

    const int index = 15;  // COLOR_BTNFACE
    const win::COLORREF face = win::RGB(120, 60, 30);
    // The notifications have run by the time this returns, as the checks that follow do not wait
    // for them.
    win::SetSysColors(1, &index, &face);
    const gui::TColor after = controls::uxOffice11Color(1);
    EXPECT_NE(after, before);
    // From its own notifier, and through its master from the master's and the root's.
    EXPECT_EQ(listener.changes, (std::vector<TclLookAndFeelValues>(3, controls::lfvNativeStyle)));
    // All three calls must have seen the new colour, the earliest one included.
    EXPECT_EQ(seen, (std::vector<gui::TColor>(3, after)));
}

TEST_F(LookAndFeelTest, PaletteNotifiersFirePrimaryFirstEachLastToFirst)
{
    std::vector<std::string> journal;
    // The argument says whether a notifier is primary: b and d are, a and c are not.
    controls::TclSystemPaletteChangedNotifier a(false);
    controls::TclSystemPaletteChangedNotifier b(true);
    controls::TclSystemPaletteChangedNotifier c(false);
    controls::TclSystemPaletteChangedNotifier d(true);
    std::function<void()> handlers[] = {[&] { journal.push_back("a"); }, [&] { journal.push_back("b"); },
                                        [&] { journal.push_back("c"); }, [&] { journal.push_back("d"); }};
    struct Relay {
        std::function<void()>* handler;
        // An event is bound to an object and a method of it, so each lambda needs a small object
        // to be called through. Relays and handlers stay alive until the test ends.
        void Fire() { (*handler)(); }
    };
    Relay relays[] = {{&handlers[0]}, {&handlers[1]}, {&handlers[2]}, {&handlers[3]}};
    controls::TclSystemPaletteChangedNotifier* notifiers[] = {&a, &b, &c, &d};
    for (int i = 0; i < 4; ++i)
        notifiers[i]->OnPaletteNotify = rtl::Method<void()>::Of<&Relay::Fire>(&relays[i]);
    const int index = 5;  // COLOR_WINDOW
    const win::COLORREF color = win::RGB(250, 250, 240);
    win::SetSysColors(1, &index, &color);
    // Primaries come first, and within each group the latest made is called first: of b and d that
    // gives d, b, then of a and c it gives c, a.
    EXPECT_EQ(journal, (std::vector<std::string>{"d", "b", "c", "a"}));
}

// Whatever a notifier raises goes to the application's handler, not on to whoever changed the colours.
TEST_F(LookAndFeelTest, WhatAPaletteNotifierRaisesReachesTheApplication)
{
    struct Raiser {
        void Raise() { throw std::runtime_error("palette listener failed"); }
    } raiser;
    controls::TclSystemPaletteChangedNotifier notifier(false);
    notifier.OnPaletteNotify = rtl::Method<void()>::Of<&Raiser::Raise>(&raiser);
    // In place before the colours change, so that it is there to receive what the notifier throws.
    testsupport::CaughtExceptions catcher;
    const int index = 5;  // COLOR_WINDOW
    const win::COLORREF color = win::RGB(240, 250, 250);
    // The caller who changes a colour must not receive an exception from a notifier it knows
    // nothing about.
    EXPECT_NO_THROW(win::SetSysColors(1, &index, &color));
    // The message arrives exactly once and unaltered.
    EXPECT_EQ(catcher.messages, (std::vector<std::string>{"palette listener failed"}));
}

}  // namespace
