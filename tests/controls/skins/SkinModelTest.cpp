// The skin model: look-up by name, ownership, values, change notification, cloning and equality.

#include "controls/skins/uxSkinsCore.h"
#include "platform/classes/Errors.h"
#include "tests/controls/skins/SkinsFixture.h"
#include "tests/controls/skins/SkinFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace controls;

// Exercises the tree of skin, groups, elements and their properties without any drawing or
// binding. Changes made anywhere in the tree climb to the skin, which tells its listeners and
// OnChange at once or, between BeginUpdate and EndUpdate, when the outermost update closes.
// SkinListener records those calls and can act on the skin in the middle of one. The remaining
// tests cover name look-up, value rules, cloning with IsEqual, and who owns what when items are
// deleted.
class SkinModelTest : public skinstest::SkinsTest {};

// Counts what it is told; may run an action while it is told.
struct SkinListener : IuxSkinChangeListener {
    int calls = 0;
    // May stay empty, in which case the listener only counts.
    std::function<void(TuxSkin*)> action;
    void SkinChanged(TuxSkin* skin) override
    {
        // Counted before the action runs, so the number is right even if the action unsubscribes
        // this listener or changes the skin.
        ++calls;
        // Calling an empty std::function throws, hence the test.
        if (action) {
            action(skin);
        }
    }
};

TEST_F(SkinModelTest, LookUpFindsExactNamesWhateverTheOrderOfAdding)
{
    TuxSkin skin("S");
    TuxSkinControlGroup* group = skin.AddGroup("Bars");
    // Out of order on purpose, with names that differ only in case (Bar, bar) and one that begins
    // another (Bar, BarVertical). A look-up that ignored case or compared only the beginning would
    // return the wrong element.
    const std::vector<std::string> names{"PopupMenu", "Bar", "bar", "LinkSelected", "BarVertical", "Dock", "MainMenu", "Z", "a"};
    for (const std::string& name : names) {
        group->AddElement(name);
    }
    for (const std::string& name : names) {
        ASSERT_NE(group->FindElement(name), nullptr) << name;
        EXPECT_EQ(group->FindElement(name)->Name(), name);
    }
    // Near misses: wrong case, an empty name, a trailing space and an existing name with more
    // behind it. Each must give null, not the nearest entry.
    for (const char* missing : {"BAR", "Popupmenu", "", "Bar ", "MainMenuDrag"}) {
        EXPECT_EQ(group->FindElement(missing), nullptr) << missing;
    }
    // Added after a look-up sorted the list: found too.
    group->AddElement("Aardvark");
    EXPECT_NE(group->FindElement("Aardvark"), nullptr);

    TuxSkinElement* element = group->FindElement("Bar");
    // Properties and skin colours follow the same case-sensitive rule as elements.
    element->AddProperty("TextColorHot", &TuxSkinColor::StaticClass());
    EXPECT_NE(element->LookupProperty("TextColorHot"), nullptr);
    EXPECT_EQ(element->LookupProperty("textcolorhot"), nullptr);
    skin.AddColor("ContentColor", gui::clRed);
    EXPECT_EQ(skin.FindColor("ContentColor")->Value(), gui::clRed);
    EXPECT_EQ(skin.FindColor("contentcolor"), nullptr);
    EXPECT_EQ(skin.FindGroup("Bars"), group);
    // The links upward are set by the Add methods; changes need them to reach the skin.
    EXPECT_EQ(group->OwnerSkin(), &skin);
    EXPECT_EQ(element->OwnerGroup(), group);
}

TEST_F(SkinModelTest, ElementValuesFollowTheirRules)
{
    TuxSkin skin("S");
    TuxSkinElement* element = skin.AddGroup("G")->AddElement("E");
    // Counts below one are raised to one, so -3 is stored as 1 and an element has at least one
    // image.
    for (const auto& [stored, expected] : std::vector<std::pair<int, int>>{{0, 1}, {-3, 1}, {1, 1}, {4, 4}}) {
        element->SetImageCount(stored);
        EXPECT_EQ(element->ImageCount(), expected) << stored;
    }
    // Both clNone and clDefault mean that no colour is set, while a system colour such as
    // clBtnFace counts as one.
    for (const auto& [colour, hasColour] : std::vector<std::pair<gui::TColor, bool>>{
             {gui::clRed, true}, {gui::clNone, false}, {gui::clBtnFace, true}, {gui::clDefault, false}}) {
        element->SetColor(colour);
        EXPECT_EQ(element->HasColor(), hasColour) << std::hex << colour;
    }
    // From here on the values are the defaults of an element nobody has set. A border is 1 thick
    // from the start, but its colour is clNone.
    EXPECT_EQ(element->Alpha(), 255);
    EXPECT_EQ(element->TextColor(), gui::clDefault);
    EXPECT_EQ(element->Image().Gradient(), gmHorizontal);
    EXPECT_EQ(element->Image().GradientBeginColor(), gui::clNone);
    EXPECT_EQ(element->Image().GradientEndColor(), gui::clNone);
    EXPECT_EQ(element->Borders().Left().Color(), gui::clNone);
    EXPECT_EQ(element->Borders().Bottom().Thin(), 1);
    EXPECT_EQ(element->Borders().GetItemBySide(2).Name(), "Right");
    // TColor keeps red in the lowest byte, so 0x00332211 is red 0x11, green 0x22 and blue 0x33.
    // ARGB wants red above blue, so the bytes swap, and the alpha 0x80 goes on top.
    EXPECT_EQ(ColorToARGB(gui::TColor(0x00332211), 0x80), 0x80112233u);
}

TEST_F(SkinModelTest, DisplayNamesDropTheClassPrefixAndSuffix)
{
    // Made without a group, which shows that properties and display names need no skin above the
    // element.
    TuxSkinElement element(nullptr, "E");
    const std::vector<std::pair<TuxSkinPropertyClass, const char*>> cases{
        {&TuxSkinIntegerProperty::StaticClass(), "Integer"}, {&TuxSkinColor::StaticClass(), "Color"},
        {&TuxSkinRectProperty::StaticClass(), "Rect"},       {&TuxSkinSizeProperty::StaticClass(), "Size"},
        {&TuxSkinBooleanProperty::StaticClass(), "Boolean"}, {&TuxSkinStringProperty::StaticClass(), "String"},
    };
    for (const auto& [cls, name] : cases) {
        // The property is named with an extra P, so that PInteger showing as Integer proves the
        // text comes from the class and not from the name.
        EXPECT_EQ(element.AddProperty(std::string("P") + name, cls)->DisplayName(), name);
    }
    EXPECT_EQ(element.Borders().DisplayName(), "Borders");
    // A single border also shows its class, although its Name is its side.
    EXPECT_EQ(element.Borders().Top().DisplayName(), "Border");
    // A border is a fixed part of an element and not a class that can be added as a property.
    EXPECT_THROW(element.AddProperty("B", &TuxSkinBorder::StaticClass()), classes::EClassNotFound);
}

TEST_F(SkinModelTest, ChangesInsideAnUpdateTellListenersOnceAtTheEnd)
{
    TuxSkin skin("S");
    TuxSkinElement* element = skin.AddGroup("G")->AddElement("E");
    SkinListener listener;
    skin.SubscribeSkinListener(&listener);
    // Subscribing twice must not register twice: the listener is told once below, and a single
    // unsubscribe later removes it completely.
    skin.SubscribeSkinListener(&listener);
    int changes = 0;
    // FromRaw pairs a data pointer with a function, so the lambda captures nothing and reaches the
    // counter through data.
    skin.OnChange = classes::TNotifyEvent::FromRaw(&changes, [](void* data, classes::TObject*) { ++*static_cast<int*>(data); });
    // Updates nest: two calls of BeginUpdate need two of EndUpdate, and the first EndUpdate tells
    // nobody.
    skin.BeginUpdate();
    skin.BeginUpdate();
    // Three changes at different depths, in the element, its image and one border, are merged into
    // a single notification.
    element->SetColor(gui::clBlue);
    element->Image().SetStretch(smTile);
    element->Borders().Left().SetThin(3);
    skin.EndUpdate();
    EXPECT_EQ(listener.calls, 0);
    skin.EndUpdate();
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(changes, 1);
    // Outside an update every change climbs to the skin at once.
    element->SetTextColor(gui::clWhite);
    EXPECT_EQ(listener.calls, 2);
    skin.UnsubscribeSkinListener(&listener);
    element->SetTextColor(gui::clBlack);
    EXPECT_EQ(listener.calls, 2);
}

TEST_F(SkinModelTest, ListenersMayLeaveOrChangeTheSkinWhileTold)
{
    TuxSkin skin("S");
    TuxSkinElement* element = skin.AddGroup("G")->AddElement("E");
    SkinListener leaving;
    SkinListener changing;
    SkinListener staying;
    // Unsubscribes while the skin is going through its listeners; the two after it must still be
    // told in the same round.
    leaving.action = [&](TuxSkin* s) { s->UnsubscribeSkinListener(&leaving); };
    // A change made while the skin tells its listeners tells nobody again.
    changing.action = [&](TuxSkin*) { element->SetTextColor(gui::clRed); };
    skin.SubscribeSkinListener(&leaving);
    skin.SubscribeSkinListener(&changing);
    skin.SubscribeSkinListener(&staying);
    element->SetColor(gui::clGreen);
    EXPECT_EQ(leaving.calls, 1);
    // Still 1 although this listener changed the element while being told; otherwise its own
    // change would call it again.
    EXPECT_EQ(changing.calls, 1);
    EXPECT_EQ(staying.calls, 1);
    // The skin and the remaining two listeners keep working, as the next change shows: staying
    // reaches 2 and leaving stays at 1.
    EXPECT_EQ(skin.ListenerCount(), 2);
    element->SetColor(gui::clBlue);
    EXPECT_EQ(leaving.calls, 1);
    EXPECT_EQ(staying.calls, 2);
}

TEST_F(SkinModelTest, ClonesAreEqualUntilOneValueDiffers)
{
    TuxSkin skin("S");
    skin.AddColor("SelectionColor", gui::TColor(0x00123456));
    TuxSkinControlGroup* group = skin.AddGroup("Bars");
    group->AddProperty("DisabledTextColor", &TuxSkinColor::StaticClass());
    TuxSkinElement* element = group->AddElement("Bar");
    element->SetColor(gui::clNavy);
    element->SetAlpha(200);
    element->SetImageCount(2);
    element->SetTextColor(gui::clWhite);
    element->ContentOffset().SetRect(win::RECT{1, 2, 3, 4});
    element->MinSize().SetSize(win::SIZE{5, 6});
    element->Borders().Top().SetColor(gui::clRed);
    element->Image().SetStates({esNormal, esHot});
    element->Image().Margins().SetRect(win::RECT{2, 2, 2, 2});
    element->Image().SetGradientBeginColor(gui::clYellow);
    // Two images times two states need four frames, so the texture is 16 by 4.
    skinstest::SetFrames(element->Image(), 4, 4, {win::RGB(1, 2, 3), win::RGB(4, 5, 6), win::RGB(7, 8, 9), win::RGB(10, 11, 12)});
    static_cast<TuxSkinIntegerProperty*>(element->AddProperty("FontDelta", &TuxSkinIntegerProperty::StaticClass()))->SetValue(2);
    static_cast<TuxSkinStringProperty*>(element->AddProperty("Caption", &TuxSkinStringProperty::StaticClass()))->SetValue("x");

    // Clone returns an owning pointer to the base type; clone is only a typed view of it and lives
    // as long as copy.
    const std::unique_ptr<TuxSkinCustomPersistentObject> copy = skin.Clone();
    auto* clone = static_cast<TuxSkin*>(copy.get());
    ASSERT_EQ(clone->GroupCount(), 1);
    EXPECT_EQ(clone->FindColor("SelectionColor")->Value(), gui::TColor(0x00123456));
    TuxSkinElement* cloned = clone->FindGroup("Bars")->FindElement("Bar");
    ASSERT_NE(cloned, nullptr);
    EXPECT_TRUE(cloned->IsEqual(element));
    EXPECT_NE(clone->FindGroup("Bars")->LookupProperty("DisabledTextColor"), nullptr);
    // The copy names where its texture came from.
    EXPECT_EQ(cloned->Image().FileName(), "Bars\\Bar_Image.png");
    EXPECT_EQ(element->Glyph().SourceName(), "");

    // Each entry changes one kind of value: the element's own, a border's, the image's states, an
    // added property and the texture. The last keeps the size at 16 by 4, so equality has to look
    // at the pixels and not just the dimensions.
    const std::vector<std::function<void(TuxSkinElement&)>> changes{
        [](TuxSkinElement& e) { e.SetAlpha(199); },
        [](TuxSkinElement& e) { e.Borders().Top().SetThin(2); },
        [](TuxSkinElement& e) { e.Image().SetStates({esNormal}); },
        [](TuxSkinElement& e) { static_cast<TuxSkinIntegerProperty*>(e.LookupProperty("FontDelta"))->SetValue(3); },
        [](TuxSkinElement& e) { skinstest::SetTexture(e.Image(), 16, 4, [](int x, int) { return x == 15 ? 0xFE000000u : 0xFF000000u; }); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // A fresh clone for every change keeps the differences from adding up. The equality check
        // before the change makes sure that the change alone causes the inequality after it.
        const std::unique_ptr<TuxSkinCustomPersistentObject> another = element->Clone();
        auto* changed = static_cast<TuxSkinElement*>(another.get());
        ASSERT_TRUE(changed->IsEqual(element));
        changes[i](*changed);
        EXPECT_FALSE(changed->IsEqual(element)) << i;
    }
}

TEST_F(SkinModelTest, DeleteItemFreesOnlyItsOwnPropertiesAndColours)
{
    TuxSkin skin("S");
    TuxSkinColor* colour = skin.AddColor("C", gui::clRed);
    TuxSkinProperty* property = skin.AddProperty("P", &TuxSkinBooleanProperty::StaticClass());
    TuxSkinControlGroup* group = skin.AddGroup("G");
    TuxSkinProperty* foreign = group->AddProperty("Q", &TuxSkinIntegerProperty::StaticClass());
    // The property belongs to the group, so the skin must leave it alone; the pointer remains
    // valid for the comparison that follows.
    skin.DeleteItem(foreign);
    EXPECT_EQ(group->LookupProperty("Q"), foreign);
    skin.DeleteItem(colour);
    skin.DeleteItem(property);
    // Both pointers are dead after DeleteItem, so the check goes by name and does not touch them.
    EXPECT_EQ(skin.FindColor("C"), nullptr);
    EXPECT_EQ(skin.LookupProperty("P"), nullptr);
    // Clear takes the groups with it, so group and foreign must not be used after this line.
    skin.Clear();
    EXPECT_EQ(skin.GroupCount(), 0);
}

}  // namespace
