#pragma once
// The page settings window: paper size, orientation and margins of one report page, in the user's
// measurement units (the designer's "Units": centimetres or inches). The preview opens it; on OK the
// page holds the new settings and ApplyToAllPages tells whether the caller is to give them to every page.
// OK keeps the window open while a size or margin cannot be laid out, saying why.

#include "platform/gui/core/Form.h"

#include <cstdint>

namespace gui {
class TComboBox;
class TEdit;
class TGroupBox;
class TImage;
class TLabel;
class TButton;
class TRadioButton;
}  // namespace gui

namespace report {

class TrptReport;
class TrptReportPage;

class TrptPageSettingsForm : public gui::TForm {
public:
    explicit TrptPageSettingsForm(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TrptReportPage* SettingsPage = nullptr;
    // For its settings store.
    TrptReport* SettingsReport = nullptr;
    bool ApplyToAllPages() const;

    gui::TGroupBox* SizeL = nullptr;
    gui::TComboBox* SizeCB = nullptr;
    gui::TLabel* WidthL = nullptr;
    gui::TEdit* WidthE = nullptr;
    gui::TLabel* HeightL = nullptr;
    gui::TEdit* HeightE = nullptr;
    gui::TGroupBox* OrientationL = nullptr;
    gui::TRadioButton* PortraitRB = nullptr;
    gui::TRadioButton* LandscapeRB = nullptr;
    gui::TImage* PortraitImg = nullptr;
    gui::TImage* LandscapeImg = nullptr;
    gui::TGroupBox* MarginsL = nullptr;
    gui::TLabel* MarginLeftL = nullptr;
    gui::TEdit* MarginLeftE = nullptr;
    gui::TLabel* MarginTopL = nullptr;
    gui::TEdit* MarginTopE = nullptr;
    gui::TLabel* MarginRightL = nullptr;
    gui::TEdit* MarginRightE = nullptr;
    gui::TLabel* MarginBottomL = nullptr;
    gui::TEdit* MarginBottomE = nullptr;
    gui::TLabel* UnitL[6] = {};
    gui::TGroupBox* OtherL = nullptr;
    gui::TRadioButton* ApplyToCurRB = nullptr;
    gui::TRadioButton* ApplyToAllRB = nullptr;
    gui::TButton* OKB = nullptr;
    gui::TButton* CancelB = nullptr;

    // Handlers the stored window names.
    void FormShow(classes::TObject* sender);
    void FormHide(classes::TObject* sender);
    void FormKeyDown(classes::TObject* sender, win::WORD& key, gui::TShiftState shift);
    void SizeCBClick(classes::TObject* sender);
    void OrientationClick(classes::TObject* sender);
    void SizeEChange(classes::TObject* sender);
    void OKBClick(classes::TObject* sender);

protected:
    void BindComponents() override;

private:
    double ToDisplayUnits(double millimetres) const;
    double FromDisplayUnits(double value) const;
    void ShowValue(gui::TEdit& edit, double millimetres);
    // The edit's value in millimetres; false when it holds no number.
    bool ReadValue(const gui::TEdit& edit, double& millimetres) const;
    void ShowOrientationPicture();
    // The first field that cannot be laid out gets the focus and the user is told; false then.
    bool FieldsValid();

    std::uint8_t displayUnits_ = 0;
    bool updating_ = false;
};

}  // namespace report
