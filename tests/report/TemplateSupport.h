/*
 * Builds a report in memory and moves templates between reports and strings, so a test can compare
 * saved text or inspect loaded objects. FillGoldenReport sets the values that TrptKindsView
 * publishes in its class info, SavedTemplate writes a report out as text, and LoadTemplate reads
 * text into a report. RegisterTemplateClasses belongs before loading, so that the class names in
 * the text can be resolved. Objects created here with new are handed to an owner in their
 * constructor and are not deleted by the caller.
 */
#pragma once
// Objects for the tests of templates: a view that publishes a property of every kind the serializer
// knows (with a sub-object, a string list and a reference), the classes a template may name, and a
// report filled as the golden template holds it.

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/Numbers.h"
#include "report/model/datasets/rptDataSet.h"
#include "report/model/datasets/rptUserDataSet.h"
#include "report/model/rptPage.h"
#include "report/model/rptReport.h"
#include "report/model/views/rptFrame.h"
#include "report/model/views/rptView.h"
#include "tests/report/TreeSupport.h"

#include <memory>
#include <string>

namespace report_test {

// The values run 0, 1, 2 in the order of the names in TestShadeType, which receives names alone;
// reordering one list without the other would pair a value with the wrong name.
enum TTestShade { tsLight, tsDark, tsClear };

inline const classes::TTypeInfo& TestShadeType()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for class infos that are themselves static.
    static const classes::TTypeInfo type = classes::EnumType("TTestShade", {"tsLight", "tsDark", "tsClear"});
    return type;
}

// A set of four elements (bits 1, 2, 4, 8).
inline const classes::TTypeInfo& TestSidesType()
{
    // Static as well and built before the set type, so it is destroyed after it and outlives any
    // reference the set keeps to its element type.
    static const classes::TTypeInfo element = classes::EnumType("TTestSide", {"sdNorth", "sdEast", "sdSouth", "sdWest"});
    static const classes::TTypeInfo type = classes::SetType("TTestSides", element);
    return type;
}

// Owns its frame and its string list but only points to Link. Simple values are public fields
// published by member pointer; the ones whose assignment needs more than a copy go through a
// setter.
class TrptKindsView : public report::TrptView {
public:
    using TrptView::TrptView;

    static const classes::TClassInfo& StaticClass()
    {
        using V = TrptKindsView;
        // The Default given for a plain field equals that field's initialiser (Count 0, Shade
        // tsLight, Active false). Keep the two equal: a property left out of a template because it
        // has its default leaves a new object at the initialiser.
        static const classes::TClassInfo info("TrptKindsView", &report::TrptView::StaticClass(), [](classes::TClassInfo& c) {
            classes::ClassBuilder<V>(c)
                .Property("Left", &V::Left, &V::SetLeft)
                .Property("Top", &V::Top, &V::SetTop)
                .Property("Width", &V::Width, &V::SetWidth)
                .Property("Height", &V::Height, &V::SetHeight)
                .Property("Font", &V::Font, &V::SetFont).Stored(&V::IsFontStored)
                .Property("ParentFont", &V::ParentFont, &V::SetParentFont).Default(1)
                .Property("Count", &V::Count).Default(0)
                .Property("Level", &V::Level).Default(0)
                .Property("Letter", &V::Letter).Default(0)
                .Property("WideLetter", &V::WideLetter).Default(0)
                .Property("Shade", TestShadeType(), &V::Shade).Default(tsLight)
                .Property("Active", &V::Active).Default(0)
                .Property("Sides", TestSidesType(), &V::Sides).Default(0)
                .Property("Ratio", &V::Ratio)
                .Property("Scale", &V::Scale)
                .Property("Price", &V::Price)
                .Property("Stamp", classes::DateTimeType(), &V::Stamp)
                .Property("Big", &V::Big).Default(0)
                .Property("Caption", &V::Caption)
                .Property("WideCaption", &V::WideCaption)
                .Property("Extra", &V::Extra)
                .Property("Fill", gui::ColorType(), &V::Fill)
                .Property("Frame", &V::Frame, &V::SetFrame)
                .Property("Lines", &V::Lines)
                .Property("Link", &V::Link, &V::SetLink);
        });
        return info;
    }
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    void Draw(gui::TCanvas*, double, double, double, double) override {}

    report::TrptFrame* Frame() const { return frame_.get(); }
    // Passes the frame to Assign instead of storing the pointer, so the view keeps its own frame
    // object and pointers obtained from Frame() stay valid.
    void SetFrame(report::TrptFrame* frame) { frame_->Assign(frame); }
    rtl::TStringList* Lines() const { return lines_.get(); }
    report::TrptComponent* Link() const { return link_; }
    void SetLink(report::TrptComponent* link)
    {
        // The target is not owned. FreeNotification asks it to announce its destruction, which
        // Notification below turns into a null link; a null argument just clears the link.
        link_ = link;
        if (link)
            link->FreeNotification(this);
    }

    // The C++ type of a field tells Property its kind unless a type is named. Sides and Stamp need
    // the named type, since as bare C++ types they look the same as Level and Ratio.
    std::int32_t Count = 0;
    std::uint8_t Level = 0;
    char Letter = 0;
    char16_t WideLetter = 0;
    TTestShade Shade = tsLight;
    bool Active = false;
    std::uint8_t Sides = 0;
    double Ratio = 0;
    float Scale = 0;
    rtl::Currency Price;
    double Stamp = 0;
    std::int64_t Big = 0;
    std::string Caption;
    std::u16string WideCaption;
    rtl::Variant Extra;
    gui::TColor Fill = gui::clBlack;

protected:
    void Notification(classes::TComponent* component, classes::TOperation operation) override
    {
        // The comparison matters after a relink: if Link went from one object to another, the
        // removal of the first must leave the second in place. The base class is told in either
        // case.
        if (operation == classes::TOperation::Remove && component == link_)
            link_ = nullptr;
        TrptView::Notification(component, operation);
    }

private:
    std::unique_ptr<report::TrptFrame> frame_ = std::make_unique<report::TrptFrame>();
    std::unique_ptr<rtl::TStringList> lines_ = std::make_unique<rtl::TStringList>();
    report::TrptComponent* link_ = nullptr;
};

inline void RegisterTemplateClasses()
{
    // Includes the classes of TreeSupport.h, so a test that calls this function needs no separate
    // call for them.
    RegisterTreeClasses();
    classes::RegisterClasses({&TrptKindsView::StaticClass(), &report::TrptUserDataSet::StaticClass()});
}

// The report of the golden template: a data page holding an object of every property kind, whose Link
// names the data set that follows it.
inline void FillGoldenReport(report::TrptReport& report)
{
    // Fixed dates keep the saved text the same on every run, whatever the clock says.
    report.ReportOptions()->CreateDate = 45000.25;
    report.ReportOptions()->LastChange = 45001.5;
    auto* page = new report::TrptDataPage(&report);
    page->SetName("Data");
    auto* kinds = new TrptKindsView(page);
    kinds->SetName("Kinds1");
    kinds->SetBounds(10, 20.5, 300, 18.9);
    kinds->Font()->SetName("Tahoma");
    kinds->Font()->SetSize(12);
    kinds->Font()->SetColor(gui::clRed);
    kinds->Font()->SetStyle(1);
    kinds->Count = 7;
    // Above 127, so the value would come back negative if it were handled as a signed byte.
    kinds->Level = 200;
    kinds->Letter = 'A';
    // A character whose code does not fit in one byte, unlike Letter.
    kinds->WideLetter = u'\u0416';
    kinds->Shade = tsDark;
    kinds->Active = true;
    // 5 is 1 + 4, the first and third elements: sdNorth and sdSouth.
    kinds->Sides = 5;
    kinds->Ratio = 2.5;
    kinds->Scale = 0.75f;
    kinds->Price = rtl::Currency::FromDouble(12.34);
    kinds->Stamp = 45000.5;
    // Larger than 4294967295, so it survives only where all 64 bits are carried.
    kinds->Big = 9000000000;
    // The ampersand and the double quotes are characters that markup has to escape inside a quoted
    // attribute.
    kinds->Caption = "Savings & \"Co\"";
    kinds->WideCaption = u"wide";
    kinds->Extra = rtl::Variant("note");
    kinds->Fill = gui::clNone;
    kinds->Frame()->SetColor(gui::clRed);
    kinds->Frame()->SetStyle(report::fsDash);
    kinds->Frame()->SetWidth(2);
    // Shifts bind tighter than |, so this sets one bit for the left line and one for the top line.
    kinds->Frame()->Typ = 1 << report::ftLeft | 1 << report::ftTop;
    kinds->Frame()->LeftLine()->Width = 1.5;
    kinds->Lines()->SetText("first\r\nsecond");
    auto* users = new report::TrptUserDataSet(page);
    users->SetName("Users");
    users->SetBounds(60, 20, 28, 28);
    users->Fields()->SetText("Name\r\nkWh");
    // Set last because users did not exist earlier. In the tree it comes after kinds, so a loader
    // meets the name Users before the object that bears it.
    kinds->SetLink(users);
}

inline std::string SavedTemplate(report::TrptReport& report, bool saveDefaultValues = false)
{
    rtl::TStringStream stream;
    report.SaveToStream(stream, true, saveDefaultValues);
    return stream.DataString();
}

inline void LoadTemplate(report::TrptReport& report, const std::string& text)
{
    rtl::TStringStream stream(text);
    report.LoadFromStream(stream);
}

// A report that reports its errors silently, as the tests read them from Errors.
inline std::unique_ptr<report::TrptReport> SilentReport()
{
    // The mode is set before the report is handed out, so errors raised while a template is loaded
    // into it already fall under it.
    auto report = std::make_unique<report::TrptReport>(nullptr);
    report->EngineOptions()->NewSilentMode = report::simSilent;
    return report;
}

}  // namespace report_test
