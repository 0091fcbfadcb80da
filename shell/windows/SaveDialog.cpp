/*
 * Shows a modal prompt with three buttons and passes the answer back through the shared
 * SaveDialogResult. The result starts as Cancel each time, a button replaces it through Answer and
 * closes the window, and ShowSaveDialog returns whatever is there once the modal loop ends. As the
 * result is a single global, it holds only the latest answer.
 */
#include "shell/windows/SaveDialog.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/controls/BitBtn.h"
#include "platform/gui/controls/Image.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/core/StoredComponent.h"
#include "platform/rtl/Exceptions.h"
#include "platform/services/DialogService.h"

namespace shell {

// The starting 2 equals win::IDCANCEL, so reading it before the prompt was ever shown gives
// Cancel.
std::int32_t SaveDialogResult = 2;
TSaveDialogMsg* SaveDialogMsg = nullptr;

TSaveDialogMsg::TSaveDialogMsg(classes::TComponent* owner) : gui::TForm(owner)
{
    CreateFromStoredData();
}

const classes::TClassInfo& TSaveDialogMsg::StaticClass()
{
    static const classes::TClassInfo info("TSaveDialogMsg", &gui::TForm::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TSaveDialogMsg>(c)
            .Method<&TSaveDialogMsg::FormShow>("FormShow")
            .Method<&TSaveDialogMsg::BitBtn1Click>("BitBtn1Click")
            .Method<&TSaveDialogMsg::BitBtn2Click>("BitBtn2Click")
            .Method<&TSaveDialogMsg::BitBtn3Click>("BitBtn3Click");
    });
    return info;
}

void TSaveDialogMsg::BindComponents()
{
    using gui::Stored;
    Image1 = Stored<gui::TImage>(*this, "Image1");
    Message1 = Stored<gui::TLabel>(*this, "Message1");
    BitBtn1 = Stored<gui::TBitBtn>(*this, "BitBtn1");
    BitBtn2 = Stored<gui::TBitBtn>(*this, "BitBtn2");
    BitBtn3 = Stored<gui::TBitBtn>(*this, "BitBtn3");
}

void TSaveDialogMsg::FormShow(classes::TObject*)
{
    // Clears the answer left from the previous showing, since the same window is used again.
    SaveDialogResult = win::IDCANCEL;
}

void TSaveDialogMsg::Answer(std::int32_t answer)
{
    // The answer is in place before the window closes, ready for ShowSaveDialog to read when
    // ShowModal returns.
    SaveDialogResult = answer;
    Close();
}

void TSaveDialogMsg::BitBtn1Click(classes::TObject*) { Answer(win::IDYES); }
void TSaveDialogMsg::BitBtn2Click(classes::TObject*) { Answer(win::IDNO); }
void TSaveDialogMsg::BitBtn3Click(classes::TObject*) { Answer(win::IDCANCEL); }

std::int32_t ShowSaveDialog(const std::string& text)
{
    if (!SaveDialogMsg)
        throw rtl::EInvalidOperation("The save prompt was not made");
    SaveDialogResult = win::IDCANCEL;
    // The text must be set before ShowModal, which does not return until the prompt is closed.
    SaveDialogMsg->Message1->SetCaption(text);
    SaveDialogMsg->ShowModal();
    return SaveDialogResult;
}

}  // namespace shell
