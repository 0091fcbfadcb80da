// Binding a skin to the painters' fields: what is found, what stands in for what is missing, the
// repairs, and rebinding after a change.

#include "controls/skins/uxSkinInfo.h"
#include "tests/controls/skins/SkinsFixture.h"
#include "tests/controls/skins/SkinFixtures.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace controls;

// Checks how TuxSkinInfo turns a skin into the fields that painters read. A test builds a skin,
// often with FullSkin, edits it, keeps raw pointers into it and then moves it into the info, whose
// constructor does the binding. Later edits through the raw pointers notify the info, which binds
// again before the edit returns. UsageMark records the outcome on groups and elements, with 2 on
// what the binding had to make itself.
class SkinInfoTest : public skinstest::SkinsTest {
protected:
    // Groups and elements count alike, since each comparison adds 0 or 1; properties and colours
    // are not looked at.
    static int CountMarks(TuxSkin& skin, int mark)
    {
        int count = 0;
        for (int g = 0; g < skin.GroupCount(); ++g) {
            count += skin.Group(g)->UsageMark == mark;
            for (int e = 0; e < skin.Group(g)->ElementCount(); ++e) {
                count += skin.Group(g)->Element(e)->UsageMark == mark;
            }
        }
        return count;
    }
};

TEST_F(SkinInfoTest, NoSkinBindsNothing)
{
    TuxSkinInfo info(nullptr);
    EXPECT_EQ(info.GetSkin(), nullptr);
    EXPECT_EQ(info.BarsGroup, nullptr);
    EXPECT_EQ(info.BarsBar, nullptr);
    EXPECT_EQ(info.PageControlTabPane, nullptr);
    EXPECT_EQ(info.EditorsButtonKinds[2], nullptr);
    EXPECT_EQ(info.FormFrames[1][1], nullptr);
    EXPECT_EQ(info.ScrollBarParts[0][3], nullptr);
    EXPECT_EQ(info.SkinContentColor, nullptr);
    EXPECT_EQ(info.EditorsTextColor, nullptr);
    // Colours held by value cannot be null, so clDefault says that there is none; SkinContentColor
    // above is a pointer and is null instead.
    EXPECT_EQ(info.RibbonTabTextColor, gui::clDefault);
    EXPECT_EQ(info.DockingDockWindowCaptionInactiveCaptionTextColor, gui::clDefault);
    EXPECT_EQ(info.PageControlHeaderDownGrow, 0);
    // The lower limit of one on this delta holds only when there is a skin; without one it stays
    // 0.
    EXPECT_EQ(info.FormFormCaptionFontDelta, 0);
}

TEST_F(SkinInfoTest, AWholeSkinBindsWithoutPlaceholders)
{
    std::unique_ptr<TuxSkin> skin = skinstest::FullSkin();
    skin->AddColor("ContentColor", gui::clWhite);
    // Counted before the constructor below binds, so the comparison at the end also covers
    // elements added by the first binding.
    const int elements = [&] {
        int count = 0;
        for (int g = 0; g < skin->GroupCount(); ++g) {
            count += skin->Group(g)->ElementCount();
        }
        return count;
    }();
    // Taken before the move empties skin; the object itself lives on in info, so the pointer
    // serves as long as info does.
    TuxSkin* bound = skin.get();
    TuxSkinInfo info(std::move(skin));
    EXPECT_EQ(CountMarks(*bound, 2), 0);
    EXPECT_EQ(CountMarks(*bound, 0), 0);
    EXPECT_EQ(bound->GroupCount(), 12);
    EXPECT_NE(info.BarsBar, nullptr);
    EXPECT_EQ(info.BarsMainMenuCustomize, nullptr);
    EXPECT_EQ(info.BarsMainMenuDrag, nullptr);
    EXPECT_EQ(info.SchedulerTimeGridCurrentTimeIndicator, nullptr);
    EXPECT_EQ(info.EditorsButtonKinds[1], bound->FindGroup("Editors")->FindElement("ComboButtonGlyph"));
    // Two button kinds may share one element.
    EXPECT_EQ(info.EditorsButtonKinds[2], info.EditorsButtonKinds[3]);
    EXPECT_EQ(info.SkinContentColor->Value(), gui::clWhite);
    EXPECT_EQ(info.SkinContentTextColor, nullptr);
    // A part is an element together with an image index, so several parts can use different images
    // of one element. Here it is the image at index 3 of the scroll button; a slot without a part
    // is null.
    EXPECT_EQ(info.ScrollBarParts[1][2]->Element, info.CommonScrollButton);
    EXPECT_EQ(info.ScrollBarParts[1][2]->ImageIndex, 3);
    EXPECT_EQ(info.ScrollBarParts[0][5]->Element, info.CommonScrollContentVert);
    EXPECT_EQ(info.ScrollBarParts[0][0], nullptr);
    // Rebinding after a change adds nothing either.
    info.BarsBar->SetColor(gui::clRed);
    // SetColor has already caused the rebinding through the change notification, so no call of
    // SkinChanged is needed before counting.
    int after = 0;
    for (int g = 0; g < bound->GroupCount(); ++g) {
        after += bound->Group(g)->ElementCount();
    }
    EXPECT_EQ(after, elements);
}

TEST_F(SkinInfoTest, AMissingElementGetsARedCross)
{
    // The name is left out in whatever group it occurs, because FullSkin compares element names
    // only.
    std::unique_ptr<TuxSkin> skin = skinstest::FullSkin({"TabPane"});
    TuxSkin* bound = skin.get();
    TuxSkinInfo info(std::move(skin));
    ASSERT_NE(info.PageControlTabPane, nullptr);
    EXPECT_EQ(info.PageControlTabPane->UsageMark, 2);
    EXPECT_EQ(info.PageControlTabPane, bound->FindGroup("PageControl")->FindElement("TabPane"));
    EXPECT_EQ(CountMarks(*bound, 2), 1);
    const std::vector<std::uint32_t> cross = info.PageControlTabPane->Image().Texture().Image()->Pixels();
    ASSERT_EQ(cross.size(), 32u * 32u);
    EXPECT_EQ(cross[16 * 32 + 16], 0xFFFF0000u);
    EXPECT_EQ(cross[16 * 32 + 4], 0xFFFFFFFFu);
    EXPECT_EQ(info.PageControlTabPane->Image().States(), TuxSkinElementStates({esNormal}));
    // A missing group is made empty, and its elements stand in likewise.
    std::unique_ptr<TuxSkin> lacking = std::make_unique<TuxSkin>("Lacking");
    TuxSkinInfo bare(std::move(lacking));
    EXPECT_EQ(bare.PageControlGroup->UsageMark, 2);
    EXPECT_EQ(bare.PageControlTabHeader->UsageMark, 2);
    EXPECT_EQ(bare.PageControlHeaderDownGrow, 0);
}

TEST_F(SkinInfoTest, FormFramesAndCaptionButtonsAreRepaired)
{
    std::unique_ptr<TuxSkin> skin = skinstest::FullSkin();
    TuxSkinControlGroup* form = skin->FindGroup("Form");
    TuxSkinElement* left = form->FindElement("FormFrameLeft");
    // Two frames of 4 pixels make a texture 8 wide, one frame for each of the two states set next.
    // The frame width of 4 is what FormFrameWidths reports below.
    skinstest::SetFrames(left->Image(), 4, 10, {win::RGB(1, 1, 1), win::RGB(2, 2, 2)});
    left->Image().SetStates({esNormal, esActive});
    left->Image().Margins().SetRect(win::RECT{3, 2, 3, 2});
    TuxSkinElement* close = form->FindElement("FormButtonClose");
    close->Image().SetStates({esNormal, esActive});
    close->Image().SetStretch(smTile);
    TuxSkinInfo info(std::move(skin));
    for (const char* name : {"FormFrameLeft", "FormCaption", "SmallFormCaption", "FormFrameRight", "FormFrameBottom"}) {
        // Frames end up with the active pair of states whether they started with normal alone or,
        // like the left one, with normal and active.
        const TuxSkinElementStates states = form->FindElement(name)->Image().States();
        EXPECT_FALSE(states.Contains(esNormal)) << name;
        EXPECT_TRUE(states.Contains(esActive) && states.Contains(esActiveDisabled)) << name;
    }
    // Side margins of 3 and 3 exceed the 4-pixel frame; they become 1 and 0, while top and bottom
    // keep their 2.
    EXPECT_TRUE(clRectEquals(left->Image().Margins().Rect(), win::RECT{1, 2, 0, 2}));
    EXPECT_EQ(info.FormFrameWidths[1].left, 4);
    // Buttons are repaired differently from frames: normal stays and active gives way to
    // esActiveDisabled.
    EXPECT_EQ(close->Image().States(), TuxSkinElementStates({esNormal, esActiveDisabled}));
    EXPECT_EQ(close->Image().Stretch(), smStretch);
    // The first index chooses the form kind: 1 for the ordinary elements, 0 for those named Small.
    EXPECT_EQ(info.FormCaptionButtons[1][5], close);
    EXPECT_EQ(info.FormCaptionButtons[0][5], form->FindElement("SmallFormButtonClose"));
    EXPECT_EQ(info.FormFrames[0][1], form->FindElement("SmallFormCaption"));
}

TEST_F(SkinInfoTest, CaptionFontDeltaIsAtLeastOne)
{
    // Values below one are raised to one, so -1 and 0 both give 1; there is no upper limit up to
    // the 1000 tried here.
    for (const auto& [stored, expected] : std::vector<std::pair<int, int>>{{-1, 1}, {0, 1}, {1, 1}, {3, 3}, {1000, 1000}}) {
        std::unique_ptr<TuxSkin> skin = skinstest::FullSkin();
        // AddProperty returns the base type; the cast is right because the class passed in is the
        // one cast to.
        auto* delta = static_cast<TuxSkinIntegerProperty*>(
            skin->FindGroup("Form")->FindElement("FormCaption")->AddProperty("FontDelta", &TuxSkinIntegerProperty::StaticClass()));
        delta->SetValue(stored);
        TuxSkinInfo info(std::move(skin));
        EXPECT_EQ(info.FormFormCaptionFontDelta, expected) << stored;
    }
    // Without the property the result is also 1, not 0.
    TuxSkinInfo absent(skinstest::FullSkin());
    EXPECT_EQ(absent.FormFormCaptionFontDelta, 1);
}

TEST_F(SkinInfoTest, ValuesFollowTheSkinAndWrongClassesAreRefused)
{
    std::unique_ptr<TuxSkin> skin = skinstest::FullSkin();
    // Set before binding, because elements without a colour of their own, such as the tab and
    // scroll buttons below, take over the colour of FormContent.
    skin->FindGroup("Form")->FindElement("FormContent")->SetColor(gui::clTeal);
    TuxSkinControlGroup* pages = skin->FindGroup("PageControl");
    static_cast<TuxSkinIntegerProperty*>(pages->AddProperty("HeaderDownGrow", &TuxSkinIntegerProperty::StaticClass()))->SetValue(2);
    TuxSkin* bound = skin.get();
    TuxSkinInfo info(std::move(skin));
    EXPECT_EQ(info.PageControlHeaderDownGrow, 2);
    EXPECT_EQ(info.PageControlTabButtonHorz->Color(), gui::clTeal);
    EXPECT_EQ(info.CommonScrollButton->Color(), gui::clTeal);
    EXPECT_EQ(info.EditorsTextColor, nullptr);
    // A change of the skin rebinds at once.
    TuxSkinColor* text = static_cast<TuxSkinColor*>(bound->FindGroup("Editors")->AddProperty("TextColor", &TuxSkinColor::StaticClass()));
    EXPECT_EQ(info.EditorsTextColor, text);
    // The bound field is a plain integer, not a pointer to the property, so it follows the new
    // value only because the change rebinds.
    static_cast<TuxSkinIntegerProperty*>(pages->LookupProperty("HeaderDownGrow"))->SetValue(5);
    EXPECT_EQ(info.PageControlHeaderDownGrow, 5);
    // A colour stored as an integer cannot be bound as a colour.
    EXPECT_THROW(bound->FindGroup("Bars")->AddProperty("DisabledTextColor", &TuxSkinIntegerProperty::StaticClass()), EInvalidCast);
    EXPECT_THROW(info.SkinChanged(), EInvalidCast);
}

}  // namespace
