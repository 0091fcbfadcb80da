/*
 * Asks for a password in a window built from stored data. The constructor loads it, BindComponents
 * ties the fields to the controls by name, FormCreate puts the translated captions on them, and
 * Execute shows the window and hands the text back.
 */
#include "report/preview/rptPassw.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/Image.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/core/StoredComponent.h"
#include "report/model/rptRes.h"

namespace report {

namespace {

// The string table has no texts for some of this window's keys; the stored caption is better than the
// key itself.
void CaptionFromResource(gui::TControl& control, int id)
{
    const std::string text = rptGetResourceById(id);
    // A missing text comes back as its own number, so "5000" for id 5000 leaves the stored caption
    // alone.
    if (text != std::to_string(id))
        control.SetCaption(text);
}

}  // namespace

TrptPasswordForm::TrptPasswordForm(classes::TComponent* owner) : gui::TForm(owner)
{
    CreateFromStoredData();
}

const classes::TClassInfo& TrptPasswordForm::StaticClass()
{
    using F = TrptPasswordForm;
    static const classes::TClassInfo info("TrptPasswordForm", &gui::TForm::StaticClass(), [](classes::TClassInfo& c) {
        // Registered by name because the stored window refers to its handler that way.
        classes::ClassBuilder<F>(c).Method<&F::FormCreate>("FormCreate");
    });
    return info;
}

void TrptPasswordForm::BindComponents()
{
    // The names must match those in the stored window.
    PasswordL = gui::Stored<gui::TLabel>(*this, "PasswordL");
    PasswordE = gui::Stored<gui::TEdit>(*this, "PasswordE");
    OkB = gui::Stored<gui::TButton>(*this, "OkB");
    CancelB = gui::Stored<gui::TButton>(*this, "CancelB");
    Image1 = gui::Stored<gui::TImage>(*this, "Image1");
}

void TrptPasswordForm::FormCreate(classes::TObject*)
{
    CaptionFromResource(*this, 5000);
    CaptionFromResource(*PasswordL, 5001);
    CaptionFromResource(*OkB, 1);
    CaptionFromResource(*CancelB, 2);
    if (UseRightToLeftAlignment())
        FlipChildren(true);
}

bool TrptPasswordForm::Execute(std::string& password)
{
    // Any result but OK leaves the caller's password untouched.
    if (ShowModal() != gui::mrOk)
        return false;
    password = PasswordE->Text();
    return true;
}

}  // namespace report
