// The program's skins: their resources, their registration at start-up and their binding.

#include "controls/lookandfeel/clExtendedStylePainters.h"
#include "controls/lookandfeel/clLookAndFeels.h"
#include "controls/skins/uxSkinsBuiltIn.h"
#include "platform/classes/Resources.h"
#include "platform/services/Modules.h"
#include "tests/controls/skins/SkinsFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace controls;

// Skins whose resources hold 226 elements instead of 228 and whose BarsMainMenuCustomize and
// BarsMainMenuDrag stay null after binding. Entries are matched against skinName, the name a
// resource is opened by, not registryName or unitName.
const std::set<std::string> kLackingMainMenuParts{"Caramel", "Coffee", "Lilian", "LiquidSky", "LondonLiquidSky",
                                                  "McSkin", "Stardust", "Valentine", "Xmas2008Blue"};

class BuiltInSkinsTest : public skinstest::SkinsTest {};

TEST_F(BuiltInSkinsTest, EverySkinIsRegisteredUnderItsName)
{
    TclExtendedStylePainters* registry = clGetStylePainterRegistry();
    // Counts the whole registry, so a painter registered beyond the expected ones shows here; the
    // look-ups by name below would notice missing ones alone.
    ASSERT_EQ(registry->Count(), 21);
    for (int i = 0; i < int(uxBuiltInSkins().size()); ++i) {
        const TuxBuiltInSkin& skin = uxBuiltInSkins()[std::size_t(i)];
        TclCustomLookAndFeelPainterClass painter = nullptr;
        ASSERT_TRUE(registry->PainterOfName(skin.registryName, painter)) << skin.registryName;
        // uxBuiltInSkinPainter takes a position, not a name, so the painters must keep the order
        // of the uxBuiltInSkins table.
        EXPECT_EQ(painter, uxBuiltInSkinPainter(i));
        EXPECT_EQ(painter->ClassType().Name(), skin.painterClass);
        const auto* skinPainter = static_cast<const TuxSkinLookAndFeelPainter*>(painter);
        EXPECT_EQ(skinPainter->SkinUnitName(), skin.unitName);
        // Null when GDI+ is missing, hence the stop before the next line dereferences it.
        // MakeReady is not called here: the skin has to be read by the time SkinInfo returns.
        ASSERT_NE(skinPainter->SkinInfo(), nullptr) << skin.registryName;
        EXPECT_EQ(skinPainter->SkinInfo()->GetSkin()->Name(), skin.skinName);
    }
    TclCustomLookAndFeelPainterClass imaginary = nullptr;
    ASSERT_TRUE(registry->PainterOfName("imaginary", imaginary));
    EXPECT_EQ(imaginary->ClassType().Name(), "TuxImaginaryPainter");
}

TEST_F(BuiltInSkinsTest, ALookAndFeelNamingBlackPaintsWithItsSkin)
{
    TclLookAndFeel lookAndFeel(nullptr);
    lookAndFeel.SetSkinName("Black");
    // A checked cast, because a look and feel may paint with something other than a skin; a wrong
    // painter then gives null and stops the test.
    const auto* painter = dynamic_cast<const TuxSkinLookAndFeelPainter*>(lookAndFeel.GetActivePainter());
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(painter->ClassType().Name(), "TuxBlackPainter");
    TuxSkin* skin = painter->SkinInfo()->GetSkin();
    EXPECT_EQ(skin->Name(), "Black");
    EXPECT_EQ(skin->GroupCount(), 13);
    int elements = 0;
    for (int g = 0; g < skin->GroupCount(); ++g) {
        elements += skin->Group(g)->ElementCount();
    }
    // Black is not in kLackingMainMenuParts, so it has the full 228 elements, and the drag element
    // checked next must be bound.
    EXPECT_EQ(elements, 228);
    EXPECT_NE(painter->SkinInfo()->BarsMainMenuDrag, nullptr);
}

// Each resource as stored: its layout, read before any look-up sorts it.
TEST_F(BuiltInSkinsTest, ResourcesHoldTheFormatsCountsAndClassesOfTheProgram)
{
    // Compared by index, so the order here is the stored order, and the length must stay equal to
    // the 11 asserted below.
    const std::vector<std::string> colours{"ContainerBorderColor", "ContainerHighlightBorderColor", "ContentColor",
                                           "ContentEvenColor", "ContentOddColor", "DockControlHiddenBarTextColor",
                                           "HeaderBackgroundColor", "HeaderBackgroundTextColor", "LayoutControlColor",
                                           "SelectionColor", "SelectionTextColor"};
    const std::vector<std::string> groups{"Bars", "Common", "Docking", "Editors", "Form", "Grid", "NavBar",
                                          "NavPane", "PageControl", "Reports", "Ribbon", "Scheduler", "VerticalGrid"};
    const std::set<std::string> classes{"TuxSkinColor", "TuxSkinIntegerProperty", "TuxSkinBooleanProperty"};
    for (const TuxBuiltInSkin& entry : uxBuiltInSkins()) {
        // Opened straight from the resource rather than taken from a painter's SkinInfo, whose
        // binding has already looked elements up.
        TuxSkin skin(entry.skinName, true);
        EXPECT_DOUBLE_EQ(skin.Version(), 1.02) << entry.skinName;
        ASSERT_EQ(skin.ColorCount(), 11) << entry.skinName;
        for (int i = 0; i < 11; ++i) {
            EXPECT_EQ(skin.Color(i)->Name(), colours[std::size_t(i)]);
        }
        // The skin itself carries no properties; they hang on its groups and elements, which the
        // loops below walk.
        EXPECT_EQ(skin.PropertyCount(), 0);
        ASSERT_EQ(skin.GroupCount(), 13);
        int elements = 0;
        for (int g = 0; g < 13; ++g) {
            TuxSkinControlGroup* group = skin.Group(g);
            EXPECT_EQ(group->Name(), groups[std::size_t(g)]);
            elements += group->ElementCount();
            for (int p = 0; p < group->PropertyCount(); ++p) {
                EXPECT_TRUE(classes.count(group->Property(p)->ClassType().Name())) << group->Property(p)->Name();
            }
            for (int e = 0; e < group->ElementCount(); ++e) {
                for (int p = 0; p < group->Element(e)->PropertyCount(); ++p) {
                    EXPECT_TRUE(classes.count(group->Element(e)->Property(p)->ClassType().Name()));
                }
            }
        }
        // The difference of two is the pair of main menu elements that the binding test finds null
        // for the same skins.
        EXPECT_EQ(elements, kLackingMainMenuParts.count(entry.skinName) ? 226 : 228) << entry.skinName;
    }
}

// Looks from both sides: first at what the skin holds, through UsageMark, then at the fields of
// the info, where an element the skin lacks leaves null.
TEST_F(BuiltInSkinsTest, BindingFindsEveryElementButTheKnownAbsentOnes)
{
    for (int i = 0; i < int(uxBuiltInSkins().size()); ++i) {
        const TuxBuiltInSkin& entry = uxBuiltInSkins()[std::size_t(i)];
        TuxSkinInfo* info = static_cast<const TuxSkinLookAndFeelPainter*>(uxBuiltInSkinPainter(i))->SkinInfo();
        TuxSkin* skin = info->GetSkin();
        for (int g = 0; g < skin->GroupCount(); ++g) {
            EXPECT_NE(skin->Group(g)->UsageMark, 2) << entry.skinName;
            for (int e = 0; e < skin->Group(g)->ElementCount(); ++e) {
                EXPECT_NE(skin->Group(g)->Element(e)->UsageMark, 2) << entry.skinName << " " << skin->Group(g)->Element(e)->Name();
            }
        }
        const bool lacking = kLackingMainMenuParts.count(entry.skinName) != 0;
        EXPECT_EQ(info->BarsMainMenuCustomize == nullptr, lacking) << entry.skinName;
        EXPECT_EQ(info->BarsMainMenuDrag == nullptr, lacking) << entry.skinName;
        EXPECT_EQ(info->SchedulerTimeGridCurrentTimeIndicator, nullptr);
        // Null for the full skins too: of the 11 stored colours SelectionColor is one, which fills
        // SkinSelectionColor below, but no ContentTextColor is among them.
        EXPECT_EQ(info->SkinContentTextColor, nullptr);
        EXPECT_NE(info->SkinSelectionColor, nullptr);
        EXPECT_NE(info->PageControlTabHeaderTextColorHot, nullptr);
        EXPECT_NE(info->EditorsTextColor, nullptr);
        // Every bound element the painters draw has a frame to draw.
        for (TuxSkinElement* element : {info->BarsBar, info->BarsLinkSelected, info->BarsMainMenuLinkSelected, info->CommonButton,
                                        info->EditorsCheckbox, info->EditorsRadioButton, info->PageControlTabHeader}) {
            // The elements are dereferenced unchecked, so the list may name only fields that each
            // skin binds; BarsMainMenuDrag, null for nine of them, could not stand in it.
            EXPECT_GT(element->GetSingleImageSize().cx, 0) << entry.skinName << " " << element->Name();
        }
    }
}

// Skins stored as resources of the test's own: the stream's header (length and "uxSkin", the version as a
// little-endian double, the name) and then the content, which these lack.
std::string SkinHeader(const char* signature, double version, const std::string& name)
{
    // The explicit 4 keeps the zero bytes, at the first of which a plain literal would end. The
    // length is fixed at 6, so a signature passed in must have six characters.
    std::string bytes("\x06\0\0\0", 4);
    bytes += signature;
    bytes.append(reinterpret_cast<const char*>(&version), sizeof version);
    // A four-byte length and then the characters without a terminator: "CutSkin" gives 7, 0, 0, 0
    // and seven letters, 29 bytes for the whole header (4 + 6 + 8 + 4 + 7).
    const std::uint32_t length = std::uint32_t(name.size());
    bytes.append(reinterpret_cast<const char*>(&length), sizeof length);
    return bytes + name;
}

class StoredSkinsTest : public BuiltInSkinsTest {
protected:
    void SetUp() override
    {
        BuiltInSkinsTest::SetUp();
        // Each entry gets a pointer into bytes_ and a size, so bytes_ is a constant member that
        // outlives the registration.
        for (std::size_t i = 0; i < std::size(table_); ++i)
            table_[i] = classes::TResourceEntry{0, "UXSKINS", 0, kNames[i], bytes_[i].data(), bytes_[i].size()};
        classes::RegisterResources(table_, std::size(table_));
    }
    void TearDown() override
    {
        // Goes before the base's tear-down, the reverse of SetUp, and while the table and its
        // bytes still exist.
        classes::UnregisterResources(table_);
        BuiltInSkinsTest::TearDown();
    }

    // Upper case, while the tests ask for "Foreign" or "CutSkin": the look-up has to ignore case,
    // or those would fail with EResNotFound instead of the expected errors. The order matches
    // bytes_.
    static constexpr const char* kNames[] = {"FOREIGN", "OLDSKIN", "CUTSKIN"};

private:
    // One fault apiece: a wrong signature, a version below the 1.02 of the built-in skins, and a
    // good header with nothing after it.
    const std::string bytes_[3] = {SkinHeader("xxSkin", 1.02, "Foreign"), SkinHeader("uxSkin", 0.9, "OldSkin"),
                                   SkinHeader("uxSkin", 1.02, "CutSkin")};
    classes::TResourceEntry table_[3]{};
};

// The header is read when the skin is deferred, so what reading would refuse at once is refused there.
TEST_F(StoredSkinsTest, DeferringAResourceThatIsNoSkinFails)
{
    const struct {
        const char* name;
        std::string error;
    } cases[] = {
        {"Missing", "EResNotFound"},
        {"Foreign", "EuxSkin"},
        {"OldSkin", "EuxSkin"},
    };
    for (const auto& entry : cases) {
        // A new info for each case, so that nothing left by one failure reaches the next.
        TuxSkinLookAndFeelPainterInfo info(nullptr);
        try {
            // Caught by hand because the expected class is a name from the table, while
            // EXPECT_THROW needs a type known at compile time.
            info.DeferSkin(entry.name);
            ADD_FAILURE() << entry.name << " was deferred";
        } catch (const rtl::Exception& error) {
            EXPECT_EQ(error.ClassName(), entry.error) << entry.name;
        }
        // Outside the try block: after a refused DeferSkin nothing may be left pending, so
        // MakeReady must neither raise nor load.
        info.MakeReady();
        EXPECT_EQ(info.GetSkin(), nullptr) << entry.name;
    }
}

TEST_F(StoredSkinsTest, ADeferredSkinIsReadAndBoundWhenFirstReached)
{
    TuxSkinLookAndFeelPainterInfo info(nullptr);
    info.DeferSkin("Blue");
    // GetSkin does not start the reading itself; it answers null until MakeReady has run.
    EXPECT_EQ(info.GetSkin(), nullptr);
    EXPECT_EQ(info.BarsBar, nullptr);
    info.MakeReady();
    ASSERT_NE(info.GetSkin(), nullptr);
    EXPECT_EQ(info.GetSkin()->Name(), "Blue");
    EXPECT_EQ(info.GetSkin()->GroupCount(), 13);
    EXPECT_NE(info.BarsBar, nullptr);
    // Reaching it again reads nothing again: the binding stays the one made.
    TuxSkin* skin = info.GetSkin();
    info.MakeReady();
    EXPECT_EQ(info.GetSkin(), skin);
}

// A skin whose header reads but whose content does not raises the reading's error when first reached,
// once, and binds nothing.
TEST_F(StoredSkinsTest, ADeferredSkinThatFailsToReadBindsNothing)
{
    TuxSkinLookAndFeelPainterInfo info(nullptr);
    info.DeferSkin("CutSkin");
    EXPECT_THROW(info.MakeReady(), rtl::EReadError);
    EXPECT_EQ(info.GetSkin(), nullptr);
    EXPECT_EQ(info.BarsBar, nullptr);
    // The pending skin is dropped even though reading it failed; if it were kept, this second call
    // would raise again.
    info.MakeReady();
    EXPECT_EQ(info.GetSkin(), nullptr);
}

// The user skin's painters repaint when its data changes.
class RootListener : public classes::TNonRefCountedObject, public IclLookAndFeelListener {
public:
    classes::TObject* ListenerObject() override { return this; }
    void LookAndFeelChanged(TclLookAndFeel*, TclLookAndFeelValues) override { ++changes; }
    void LookAndFeelDestroying(TclLookAndFeel*) override {}
    int changes = 0;
};

TEST_F(BuiltInSkinsTest, TheUserSkinRefreshesTheRootWhenItChanges)
{
    RootListener listener;
    GetRootLookAndFeel()->AddChangeListener(&listener);
    // Positions in the built-in table: 0 is the user skin and 1 is Black. Reordering the table
    // breaks this test.
    TuxSkinInfo* user = static_cast<const TuxSkinLookAndFeelPainter*>(uxBuiltInSkinPainter(0))->SkinInfo();
    TuxSkinInfo* black = static_cast<const TuxSkinLookAndFeelPainter*>(uxBuiltInSkinPainter(1))->SkinInfo();
    EXPECT_EQ(user->ClassType().Name(), "TuxSkinUserLookAndFeelPainterInfo");
    black->BarsBar->SetTextColor(gui::clRed);
    // Covers the two SkinInfo calls as well, made after the listener was added: reaching a skin
    // must not count as a change.
    EXPECT_EQ(listener.changes, 0);
    user->BarsBar->SetTextColor(gui::clRed);
    // At least one, since a single edit may notify more than once.
    EXPECT_GE(listener.changes, 1);
    EXPECT_EQ(user->GetSkin()->Name(), "DefaultUserSkinData");
    // The listener is a local, so the root must let go of it before the test returns.
    GetRootLookAndFeel()->RemoveChangeListener(&listener);
}

class WithoutGdiPlusTest : public skinstest::SkinsTest {
protected:
    // Done before start-up, because that is when the skins are registered and the presence of GDI+
    // decides whether they are.
    void BeforeStart() override { win::UnregisterModule("gdiplus.dll"); }
};

TEST_F(WithoutGdiPlusTest, NoSkinIsLoaded)
{
    EXPECT_EQ(clGetStylePainterRegistry()->Count(), 0);
    for (int i = 0; i < int(uxBuiltInSkins().size()); ++i) {
        // The painters still exist and can be reached by position although the registry is empty;
        // what they lack is the skin data.
        EXPECT_EQ(static_cast<const TuxSkinLookAndFeelPainter*>(uxBuiltInSkinPainter(i))->SkinInfo(), nullptr);
    }
}

}  // namespace
