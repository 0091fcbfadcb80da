/*
 * Fills in the about box and turns an exception nobody handled into one message and the end of the
 * program. FormCreate puts the window's handler on the application's stack and the destructor
 * takes it off, so the handler serves exactly as long as the window lives. An error that reaches
 * AppExceptionHandler goes on to ReportFatalError, which keeps the changed project, shows the text
 * and ends the run. Other windows can share that function by passing a flag of their own.
 */
#include "shell/windows/About.h"

#include "analysis/Globals.h"
#include "analysis/windows/Notice.h"
#include "components/kiturl.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/controls/BitBtn.h"
#include "platform/gui/controls/Image.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/Panel.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/ExceptionHandlers.h"
#include "platform/gui/core/StoredComponent.h"
#include "platform/rtl/ProgramEnd.h"
#include "platform/rtl/ScopeExit.h"
#include "shell/windows/Flform.h"
#include "shell/windows/ProgramForms.h"

#include <string>

namespace shell {

TAboutBox::TAboutBox(classes::TComponent* owner) : gui::TForm(owner)
{
    CreateFromStoredData();
}

// Balances the push in FormCreate. Without it the stack would go on naming a destroyed window as
// the handler.
TAboutBox::~TAboutBox()
{
    gui::PopExceptionHandler(this);
}

const classes::TClassInfo& TAboutBox::StaticClass()
{
    // Built on the first call and shared by later ones. The handlers are registered by text name,
    // so renaming a method leaves its string to be considered separately.
    static const classes::TClassInfo info("TAboutBox", &gui::TForm::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TAboutBox>(c)
            .Method<&TAboutBox::FormCreate>("FormCreate")
            .Method<&TAboutBox::FormShow>("FormShow")
            .Method<&TAboutBox::fcShapeBtn3Click>("fcShapeBtn3Click")
            .Method<&TAboutBox::AppExceptionHandler>("AppExceptionHandler");
    });
    return info;
}

void TAboutBox::BindComponents()
{
    using gui::Stored;
    Image1 = Stored<gui::TImage>(*this, "Image1");
    Panel1 = Stored<gui::TPanel>(*this, "Panel1");
    Version = Stored<gui::TLabel>(*this, "Version");
    URL = Stored<components::TKitURL>(*this, "URL");
    fcShapeBtn3 = Stored<gui::TBitBtn>(*this, "fcShapeBtn3");
}

void TAboutBox::FormCreate(classes::TObject*)
{
    gui::PushExceptionHandlerOf(this);
}

void TAboutBox::FormShow(classes::TObject*)
{
    Version->SetCaption("Version " + std::string(analysis::VersionText));
    SetCaption(std::string("About ") + analysis::ProductTitle);
    URL->SetCaption(MakerWebAddress);
    URL->SetURL(MakerWebAddress);
}

void TAboutBox::fcShapeBtn3Click(classes::TObject*)
{
    Close();
}

void ReportFatalError(bool& reporting, const std::string& message)
{
    if (reporting)
        rtl::EndProgram(AbortedExitStatus);
    // Set before the project is kept, not just before the box, so an error coming back here during
    // the saving also ends the program at once.
    reporting = true;
    // Ending may raise instead (a replaced end handler): the next error is then reported again.
    const rtl::ScopeExit reset([&reporting] { reporting = false; });
    // The user's unsaved work is kept before the end, and the message says where.
    const std::string kept = Forms().Form1 ? Forms().Form1->KeepChangedProject() : std::string();
    // An empty text means there is no copy to name, and the message stands alone. Otherwise the
    // two carriage returns set the copy's text apart from it by a blank line.
    analysis::ShowNotice(kept.empty() ? message : message + "\r\r" + kept, gui::mtError);
    rtl::EndProgram(AbortedExitStatus);
}

void TAboutBox::AppExceptionHandler(classes::TObject*, const std::exception& error)
{
    ReportFatalError(reporting_, "EXCEPTION ERROR : " + std::string(error.what()) + " Program Aborted !");
}

}  // namespace shell
