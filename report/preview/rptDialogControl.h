#pragma once
// The dialog control, the base of the report objects that stand for a control placed on a dialog page's
// window. A dialog control owns the host control it stands for; the host control sits on the window of
// the page the object belongs to, on the host control of a dialog control it belongs to, or else on the
// library's parking window.

#include "platform/rtl/Method.h"
#include "report/model/rptComponent.h"

#include <memory>
#include <string>

namespace gui {
class TControl;
}

namespace report {

class TrptDialogPage;

// A dialog window's or control's bound as the window system keeps it: whole pixels, rounded halves to
// even. Windows keep 32 bits and add position and size, so each bound is held to half that range; a value
// beyond it raises ERangeError naming what it is, so that a setter refuses it before anything keeps it.
int rptWindowPixels(const std::string& what, double value);
// A width or height as rptWindowPixels holds it, and not below 0: a window of negative size was made and
// saved so.
int rptWindowExtent(const std::string& what, double value);

// Called on the page's window activation for the controls that set it.
using TrptActivateHook = rtl::Method<void(TrptDialogPage* page)>;

class TrptDialogControl : public TrptReportComponent {
public:
    explicit TrptDialogControl(classes::TComponent* owner);
    // The objects go first, then the host control.
    ~TrptDialogControl() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    gui::TControl* HostControl() const { return hostControl_.get(); }
    TrptActivateHook ActivateHook;
    // The class name without "Trpt" and "Control".
    std::string NameStem() const override;

    // --- published ---

    // The base setters, then the host control's value, rounded; a bound rptWindowPixels refuses leaves both.
    void SetLeft(double value) override;
    void SetTop(double value) override;
    void SetWidth(double value) override;
    void SetHeight(double value) override;
    void SetVisible(bool value) override;
    void SetParentFont(bool value) override;
    void FontChanged(classes::TObject* sender) override;
    // The host control's.
    bool Enabled() const;
    void SetEnabled(bool value);
    std::string Hint() const;
    void SetHint(const std::string& value);
    bool ShowHint() const;
    void SetShowHint(bool value);
    std::string Caption() const;
    void SetCaption(const std::string& value);

    // The host control's window parent follows: the parent's host control when the parent is a dialog
    // control, the page's window on a dialog page, otherwise the parking window.
    void SetParent(TrptComponent* value) override;
    // A host control that shows its name as its text and still does follows a new name, but while the
    // object is read.
    void SetName(const std::string& name) override;
    // Focuses a windowed host control.
    void SetFocus();
    // The host control painted on the button face colour into a bitmap of the object's size, drawn at
    // the object's place on its page.
    void Draw(gui::TCanvas* canvas, double scaleX, double scaleY, double offsetX, double offsetY) override;

protected:
    // A kind of dialog control makes its host control in its constructor and hands it here; the control
    // is placed as the object is.
    void SetHostControl(std::unique_ptr<gui::TControl> control);

private:
    // Sets the host control's window parent as the object's parent says.
    void PlaceHostControl();

    std::unique_ptr<gui::TControl> hostControl_;
};

}  // namespace report
