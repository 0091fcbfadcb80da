/*
 * Shows one report page's paper size, orientation and margins for editing, and writes them back to
 * the page when the window hides with an OK result. FormShow fills the controls from SettingsPage,
 * a size or orientation click has the current printer work out the paper, OKBClick checks the
 * fields, and FormHide commits them. The page holds millimetres and the edits hold display units,
 * converted on the way in and out. SettingsPage and SettingsReport must be set before the window
 * is shown, as FormShow dereferences both. updating_ marks changes the window itself makes to its
 * controls.
 */
#include "report/preview/rptPreviewPageSettings.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/ComboBox.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/GroupBox.h"
#include "platform/gui/controls/Image.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/core/StoredComponent.h"
#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Picture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFiles.h"
#include "platform/win/Input.h"
#include "report/model/printers/rptCustomPrinter.h"
#include "report/model/printers/rptPrinters.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/rptRes.h"
#include "report/model/rptUtils.h"

#include <cmath>
#include <string>

namespace report {

namespace {

// The largest paper a device mode can describe: 32767 tenths of a millimetre.
constexpr double kLargestPaper = 3276.7;

// Looked up anew at each call, so the form follows the printer selected at that moment. There must
// be a current printer, because the result is dereferenced at once.
TrptCustomPrinter& PagePrinter()
{
    return *PrinterItems().CurrentPrinter();
}

}  // namespace

TrptPageSettingsForm::TrptPageSettingsForm(classes::TComponent* owner) : gui::TForm(owner)
{
    // The controls have to exist before the two pictures are loaded: PortraitImg and LandscapeImg
    // are null until BindComponents has set them.
    CreateFromStoredData();
    PortraitImg->Picture()->Bitmap()->LoadFromResourceName(nullptr, "RPTPORTRAIT");
    LandscapeImg->Picture()->Bitmap()->LoadFromResourceName(nullptr, "RPTLANDSCAPE");
}

const classes::TClassInfo& TrptPageSettingsForm::StaticClass()
{
    using F = TrptPageSettingsForm;
    static const classes::TClassInfo info("TrptPageSettingsForm", &gui::TForm::StaticClass(), [](classes::TClassInfo& c) {
        // The stored window refers to its handlers by these strings, so a handler renamed here has
        // to be renamed in the stored window too.
        classes::ClassBuilder<F>(c)
            .Method<&F::FormShow>("FormShow")
            .Method<&F::FormHide>("FormHide")
            .Method<&F::FormKeyDown>("FormKeyDown")
            .Method<&F::SizeCBClick>("SizeCBClick")
            .Method<&F::OrientationClick>("OrientationClick")
            .Method<&F::SizeEChange>("SizeEChange")
            .Method<&F::OKBClick>("OKBClick");
    });
    return info;
}

// Each string is the name of a component in the stored window, and the members stay null until
// this has run.
void TrptPageSettingsForm::BindComponents()
{
    using gui::Stored;
    SizeL = Stored<gui::TGroupBox>(*this, "SizeL");
    SizeCB = Stored<gui::TComboBox>(*this, "SizeCB");
    WidthL = Stored<gui::TLabel>(*this, "WidthL");
    WidthE = Stored<gui::TEdit>(*this, "WidthE");
    HeightL = Stored<gui::TLabel>(*this, "HeightL");
    HeightE = Stored<gui::TEdit>(*this, "HeightE");
    OrientationL = Stored<gui::TGroupBox>(*this, "OrientationL");
    PortraitRB = Stored<gui::TRadioButton>(*this, "PortraitRB");
    LandscapeRB = Stored<gui::TRadioButton>(*this, "LandscapeRB");
    PortraitImg = Stored<gui::TImage>(*this, "PortraitImg");
    LandscapeImg = Stored<gui::TImage>(*this, "LandscapeImg");
    MarginsL = Stored<gui::TGroupBox>(*this, "MarginsL");
    MarginLeftL = Stored<gui::TLabel>(*this, "MarginLeftL");
    MarginLeftE = Stored<gui::TEdit>(*this, "MarginLeftE");
    MarginTopL = Stored<gui::TLabel>(*this, "MarginTopL");
    MarginTopE = Stored<gui::TEdit>(*this, "MarginTopE");
    MarginRightL = Stored<gui::TLabel>(*this, "MarginRightL");
    MarginRightE = Stored<gui::TEdit>(*this, "MarginRightE");
    MarginBottomL = Stored<gui::TLabel>(*this, "MarginBottomL");
    MarginBottomE = Stored<gui::TEdit>(*this, "MarginBottomE");
    // The stored labels count from 1 and the array from 0: UnitL[0] is "UnitL1" and UnitL[5] is
    // "UnitL6".
    for (int i = 0; i < 6; ++i)
        UnitL[i] = Stored<gui::TLabel>(*this, "UnitL" + std::to_string(i + 1));
    OtherL = Stored<gui::TGroupBox>(*this, "OtherL");
    ApplyToCurRB = Stored<gui::TRadioButton>(*this, "ApplyToCurRB");
    ApplyToAllRB = Stored<gui::TRadioButton>(*this, "ApplyToAllRB");
    OKB = Stored<gui::TButton>(*this, "OKB");
    CancelB = Stored<gui::TButton>(*this, "CancelB");
}

bool TrptPageSettingsForm::ApplyToAllPages() const
{
    return ApplyToAllRB->Checked();
}

// Units 0, 2 and 3 show centimetres and unit 1 inches, so 254 mm becomes 25.4 or 10. Another unit
// gives 0. The cases must stay in step with FromDisplayUnits and with the unit names chosen in
// FormShow.
double TrptPageSettingsForm::ToDisplayUnits(double millimetres) const
{
    switch (displayUnits_) {
    case 0:
    case 2:
    case 3:
        return millimetres / 10;
    case 1:
        return millimetres / 25.4;
    default:
        return 0;
    }
}

// The inverse of ToDisplayUnits: 21 in centimetres gives 210 mm, 8.5 in inches gives 215.9 mm.
// Under an unknown unit the answer is 0, which FieldsValid refuses as a paper size.
double TrptPageSettingsForm::FromDisplayUnits(double value) const
{
    switch (displayUnits_) {
    case 0:
    case 2:
    case 3:
        return value * 10;
    case 1:
        return value * 25.4;
    default:
        return 0;
    }
}

// Callers hold updating_ true around this, since a new text can raise SizeEChange, which would
// change the selected paper.
void TrptPageSettingsForm::ShowValue(gui::TEdit& edit, double millimetres)
{
    edit.SetText(rptFloatText(ToDisplayUnits(millimetres)));
}

// When the text does not convert, the exception comes before the assignment and millimetres keeps
// its former value; callers that go on after false set their own fallback.
bool TrptPageSettingsForm::ReadValue(const gui::TEdit& edit, double& millimetres) const
{
    try {
        millimetres = FromDisplayUnits(rptStrToFloat(edit.Text()));
    } catch (const rtl::EConvertError&) {
        return false;
    }
    // A text that converts to infinity or to no number at all is refused here, so the range checks
    // in FieldsValid compare ordinary numbers.
    return std::isfinite(millimetres);
}

void TrptPageSettingsForm::FormShow(classes::TObject*)
{
    // Filling the edits and radio buttons below may raise their change and click handlers. While
    // this is set, those leave the paper choice and the size edits alone.
    updating_ = true;
    SetCaption(rptGetResourceById(400));
    SizeL->SetCaption(rptGetResourceById(403));
    WidthL->SetCaption(rptGetResourceById(401));
    HeightL->SetCaption(rptGetResourceById(402));
    OrientationL->SetCaption(rptGetResourceById(404));
    PortraitRB->SetCaption(rptGetResourceById(410));
    LandscapeRB->SetCaption(rptGetResourceById(411));
    MarginsL->SetCaption(rptGetResourceById(409));
    MarginLeftL->SetCaption(rptGetResourceById(405));
    MarginTopL->SetCaption(rptGetResourceById(406));
    MarginRightL->SetCaption(rptGetResourceById(407));
    MarginBottomL->SetCaption(rptGetResourceById(408));
    OtherL->SetCaption(rptGetResourceById(412));
    ApplyToCurRB->SetCaption(rptGetResourceById(413));
    ApplyToAllRB->SetCaption(rptGetResourceById(414));
    OKB->SetCaption(rptGetResourceById(1));
    CancelB->SetCaption(rptGetResourceById(2));

    // The unit is the one stored for the designer window; without a stored value it is 0,
    // centimetres.
    displayUnits_ = std::uint8_t(SettingsReport->GetIniFile()->ReadInteger("Form.TrptDesignerForm", "Units", 0));
    std::string unitName;
    if (displayUnits_ == 0 || displayUnits_ == 2 || displayUnits_ == 3)
        unitName = rptGetResources().Get("uCm");
    else if (displayUnits_ == 1)
        unitName = rptGetResources().Get("uInch");
    for (gui::TLabel* label : UnitL)
        label->SetCaption(unitName);

    const TrptCustomPrinter& printer = PagePrinter();
    SizeCB->SetItems(printer.Papers());
    // A page may carry a paper code that the current printer does not list; the custom entry is
    // selected then, and the page's own width and height still fill the edits.
    const int index = printer.PaperIndexByCode(SettingsPage->PaperSize());
    SizeCB->SetItemIndex(index >= 0 ? index : printer.PaperIndexByCode(win::DMPAPER_USER));

    ShowValue(*WidthE, SettingsPage->PaperWidth());
    ShowValue(*HeightE, SettingsPage->PaperHeight());
    ShowValue(*MarginLeftE, SettingsPage->LeftMargin());
    ShowValue(*MarginTopE, SettingsPage->TopMargin());
    ShowValue(*MarginRightE, SettingsPage->RightMargin());
    ShowValue(*MarginBottomE, SettingsPage->BottomMargin());

    if (SettingsPage->Orientation() == gui::poPortrait)
        PortraitRB->SetChecked(true);
    else
        LandscapeRB->SetChecked(true);
    // Called directly so that the picture is right even if setting the button raised no click.
    ShowOrientationPicture();
    updating_ = false;
}

void TrptPageSettingsForm::ShowOrientationPicture()
{
    PortraitImg->SetVisible(PortraitRB->Checked());
    LandscapeImg->SetVisible(LandscapeRB->Checked());
}

// Has the printer work out the paper for the chosen name and orientation, then shows the resulting
// size in the edits. The page itself is not touched until FormHide.
void TrptPageSettingsForm::SizeCBClick(classes::TObject*)
{
    if (updating_)
        return;
    TrptCustomPrinter& printer = PagePrinter();
    const std::int32_t code = printer.PaperCodeByName(SizeCB->Text());
    double width = 0, height = 0;
    // What the edits hold only matters for the custom size; a table paper brings its own.
    if (!ReadValue(*WidthE, width))
        width = 0;
    if (!ReadValue(*HeightE, height))
        height = 0;
    const bool landscape = LandscapeRB->Checked();
    // The custom size is handed over height first: edits of 100 by 200 arrive as 200, 100. Other
    // papers pass width first.
    if (code == win::DMPAPER_USER)
        printer.SetViewParameters(code, landscape, height, width);
    else
        printer.SetViewParameters(code, landscape, width, height);
    // Without the flag, refilling the edits would reach SizeEChange and replace the paper just
    // chosen.
    updating_ = true;
    ShowValue(*WidthE, printer.PaperWidth);
    ShowValue(*HeightE, printer.PaperHeight);
    updating_ = false;
}

// Turning the page goes through the same calculation as choosing a paper, so the edits show the
// turned size. While FormShow is filling the window, only the picture changes, because SizeCBClick
// returns early.
void TrptPageSettingsForm::OrientationClick(classes::TObject*)
{
    ShowOrientationPicture();
    SizeCBClick(nullptr);
}

// A size typed by the user no longer belongs to the selected paper, so the choice moves to the
// first entry of the list.
void TrptPageSettingsForm::SizeEChange(classes::TObject*)
{
    if (!updating_)
        SizeCB->SetItemIndex(0);
}

void TrptPageSettingsForm::FormKeyDown(classes::TObject*, win::WORD& key, gui::TShiftState)
{
    if (key == win::VK_F1)
        rptGetResources().ShowHelp(this);
}

// Clearing the modal result keeps the window open, so FormHide does not see mrOk with fields that
// failed the check.
void TrptPageSettingsForm::OKBClick(classes::TObject*)
{
    if (!FieldsValid())
        SetModalResult(gui::mrNone);
}

// Checks in the order width, height, single margins, then margin sums, and stops at the first
// failure so that the user gets one message at a time.
bool TrptPageSettingsForm::FieldsValid()
{
    // Returns false itself, so a check can report, move the focus and leave in one statement.
    auto refuse = [](gui::TEdit& edit, const std::string& caption, const char* rule) {
        rptErrorBox(caption + "\r\n" + rptGetResources().Get(rule));
        edit.SetFocus();
        return false;
    };
    double width = 0, height = 0;
    // The limit applies to the converted value: 330 typed as centimetres is 3300 mm and is
    // refused. Both sizes must be valid even when a table paper is chosen.
    if (!ReadValue(*WidthE, width) || !(width > 0) || width > kLargestPaper)
        return refuse(*WidthE, WidthL->Caption(), "psSizeRule");
    if (!ReadValue(*HeightE, height) || !(height > 0) || height > kLargestPaper)
        return refuse(*HeightE, HeightL->Caption(), "psSizeRule");
    struct Margin {
        gui::TEdit* edit;
        gui::TLabel* label;
        double value = 0;
    };
    // The order left, top, right, bottom matters: the sums below pair 0 with 2 across the page and
    // 1 with 3 down it.
    Margin margins[] = {{MarginLeftE, MarginLeftL}, {MarginTopE, MarginTopL}, {MarginRightE, MarginRightL},
                        {MarginBottomE, MarginBottomL}};
    for (Margin& margin : margins)
        if (!ReadValue(*margin.edit, margin.value) || margin.value < 0)
            return refuse(*margin.edit, margin.label->Caption(), "psMarginRule");
    // The paper the page gets on OK: a table paper takes its own size, turned with the page.
    const std::int32_t code = PagePrinter().PaperCodeByName(SizeCB->Text());
    // Starts from the typed size, which stands for custom paper. A table paper of 210 by 297 in
    // landscape is tested as 297 wide and 210 high.
    double paperWidth = width, paperHeight = height;
    if (code != win::DMPAPER_USER && LookUpPaperSize(code, paperWidth, paperHeight) && LandscapeRB->Checked())
        std::swap(paperWidth, paperHeight);
    // Some width must remain between the margins: 105 and 105 on a 210 mm paper are refused, 105
    // and 104 pass. The focus goes to the right margin even if the left one is the larger.
    if (margins[0].value + margins[2].value >= paperWidth)
        return refuse(*MarginRightE, MarginRightL->Caption(), "psMarginRule");
    if (margins[1].value + margins[3].value >= paperHeight)
        return refuse(*MarginBottomE, MarginBottomL->Caption(), "psMarginRule");
    return true;
}

// Runs however the window was closed; without an OK result the page keeps its settings.
void TrptPageSettingsForm::FormHide(classes::TObject*)
{
    if (ModalResult() != gui::mrOk)
        return;
    TrptReportPage& page = *SettingsPage;
    double value = 0;
    page.SetOrientation(LandscapeRB->Checked() ? gui::poLandscape : gui::poPortrait);
    // The results of ReadValue are not tested here, because OKBClick lets the OK result stand only
    // after FieldsValid has read these same edits.
    ReadValue(*WidthE, value);
    page.SetPaperWidth(value);
    ReadValue(*HeightE, value);
    page.SetPaperHeight(value);
    page.SetPaperSize(PagePrinter().PaperCodeByName(SizeCB->Text()));
    double left = 0, top = 0, right = 0, bottom = 0;
    ReadValue(*MarginLeftE, left);
    ReadValue(*MarginTopE, top);
    ReadValue(*MarginRightE, right);
    ReadValue(*MarginBottomE, bottom);
    page.SetMargins(left, top, right, bottom);
    // Both steps come after the last setting, so that the page's dimensions and then the alignment
    // of its children follow the new paper and margins.
    page.UpdateDimensions();
    page.ApplyChildAlign();
}

}  // namespace report
