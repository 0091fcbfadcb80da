#include "report/preview/rptDialogForm.h"

#include "platform/classes/Reflection.h"
#include "platform/wintypes/Messages.h"

namespace report {

TrptDialogForm::TrptDialogForm(classes::TComponent* page)
    : gui::TForm(nullptr), threadSafeRun_(page && page->Tag() == kThreadSafeTag)
{
    if (threadSafeRun_) {
        // Reading stored data is not safe on a thread other than the program's: the window is left
        // as the plain constructor makes it, with only what the page needs of it.
        SetKeyPreview(true);
        OnCloseQuery = gui::TCloseQueryEvent::Of<&TrptDialogForm::FormCloseQuery>(this);
    } else {
        CreateFromStoredData();
    }
    if (UseRightToLeftAlignment())
        FlipChildren(true);
}

const classes::TClassInfo& TrptDialogForm::StaticClass()
{
    using F = TrptDialogForm;
    static const classes::TClassInfo info("TrptDialogForm", &gui::TForm::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<F>(c).Method<&F::FormCloseQuery>("FormCloseQuery");
    });
    return info;
}

void TrptDialogForm::FormCloseQuery(classes::TObject*, bool& canClose)
{
    canClose = false;
}

void TrptDialogForm::WndProc(win::TMessage& message)
{
    gui::TForm::WndProc(message);
    if (message.Msg == win::WM_GETDLGCODE)
        message.Result |= win::DLGC_WANTARROWS | win::DLGC_WANTTAB;
    else if (message.Msg == win::WM_EXITSIZEMOVE && OnSizeMoveEnd)
        OnSizeMoveEnd(this);
}

}  // namespace report
