/*
 * Asks whether the program may look for updates by itself and records the answer. Showing the
 * window sets AutoUpdateCheck to false; only the close button reads the radio button and writes
 * the result to the store. The window's exception handler is pushed in FormCreate and popped in
 * the destructor, and it hands its errors to the about box's ReportFatalError.
 */
#include "shell/windows/AutoUpdateNote.h"

#include "analysis/Globals.h"
#include "components/KitStore.h"
#include "components/kiturl.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/controls/BitBtn.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/ExceptionHandlers.h"
#include "platform/gui/core/StoredComponent.h"
#include "platform/win/Input.h"
#include "shell/windows/About.h"
#include "shell/windows/Proxy.h"
#include "shell/windows/StoreAccess.h"

#include <string>

namespace shell {

TAutoUpdateSelection::TAutoUpdateSelection(classes::TComponent* owner) : gui::TForm(owner)
{
    CreateFromStoredData();
    // The window has no Cancel button to answer Escape: it hears the key itself.
    SetKeyPreview(true);
    OnKeyDown = gui::TKeyEvent::Of<&TAutoUpdateSelection::FormKeyDown>(this);
}

void TAutoUpdateSelection::FormKeyDown(classes::TObject*, win::WORD& key, gui::TShiftState)
{
    if (key != win::VK_ESCAPE)
        return;
    // Zero marks the key as used up, so it gets no further handling once the window closes.
    key = 0;
    Close();
}

// Pairs with the push in FormCreate; the handlers form a stack, so this window has to go before
// any window that pushed earlier.
TAutoUpdateSelection::~TAutoUpdateSelection()
{
    gui::PopExceptionHandler(this);
}

const classes::TClassInfo& TAutoUpdateSelection::StaticClass()
{
    static const classes::TClassInfo info("TAutoUpdateSelection", &gui::TForm::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TAutoUpdateSelection>(c)
            .Method<&TAutoUpdateSelection::FormCreate>("FormCreate")
            .Method<&TAutoUpdateSelection::FormShow>("FormShow")
            .Method<&TAutoUpdateSelection::CloseBClick>("CloseBClick")
            .Method<&TAutoUpdateSelection::URLClick>("URLClick")
            .Method<&TAutoUpdateSelection::AppExceptionHandler>("AppExceptionHandler");
    });
    return info;
}

void TAutoUpdateSelection::BindComponents()
{
    using gui::Stored;
    SoftwareTitle = Stored<gui::TLabel>(*this, "SoftwareTitle");
    R1 = Stored<gui::TRadioButton>(*this, "R1");
    R2 = Stored<gui::TRadioButton>(*this, "R2");
    URL = Stored<components::TKitURL>(*this, "URL");
    CloseB = Stored<gui::TBitBtn>(*this, "CloseB");
    REGIST = Stored<components::TKitRegistryStore>(*this, "REGIST");
}

void TAutoUpdateSelection::FormCreate(classes::TObject*)
{
    gui::PushExceptionHandlerOf(this);
}

void TAutoUpdateSelection::FormShow(classes::TObject*)
{
    SoftwareTitle->SetCaption(analysis::ProductTitle);
    // Leaving with Escape therefore leaves checking off for this run, with PROGRAM\L8 untouched.
    analysis::AutoUpdateCheck = false;
}

void TAutoUpdateSelection::CloseBClick(classes::TObject*)
{
    // Only R1 is read: checked gives true, and anything else, R2 or neither, counts as no. The
    // same value then goes to the store.
    analysis::AutoUpdateCheck = R1->Checked();
    WithStoreOpen(*REGIST, [&] { REGIST->WriteBoolean("PROGRAM", "L8", analysis::AutoUpdateCheck); });
    Close();
}

void TAutoUpdateSelection::URLClick(classes::TObject*)
{
    // The click does nothing while no proxy window exists.
    if (ProxyForm)
        ProxyForm->ShowModal();
}

void TAutoUpdateSelection::AppExceptionHandler(classes::TObject*, const std::exception& error)
{
    // Has to come first, because ReportFatalError does not return. The reporting_ flag passed to
    // it is this window's own, separate from the about box's.
    analysis::FanFormReady = false;
    ReportFatalError(reporting_, "EXCEPTION ERROR : " + std::string(error.what()) + " Program Aborted!");
}

}  // namespace shell
