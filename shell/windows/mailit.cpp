/*
 * Sends the energy report as a PDF attached to a mail, through the Simple MAPI of the user's mail
 * program. CreateMailClick drives the steps: it finds a path in the temporary folder, has
 * AttachReport export the analysis window's report to it, and gives the path and the typed texts
 * to SendMailMapi. A step that fails before the sending shows a notice and ends through Finish, so
 * no mail goes out without its report. SendMailMapi builds the message from pointers into local
 * strings, which must live until the send returns, and reports its own failures.
 */
#include "shell/windows/mailit.h"

#include "analysis/Globals.h"
#include "analysis/windows/Fan.h"
#include "analysis/windows/FanReportOutput.h"
#include "analysis/windows/Notice.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/controls/BitBtn.h"
#include "platform/gui/controls/ComboBox.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/controls/Label.h"
#include "platform/gui/controls/Memo.h"
#include "platform/gui/core/Application.h"
#include "platform/gui/core/StoredComponent.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/services/Modules.h"
#include "platform/services/SimpleMapi.h"
#include "report/export/rptExportPDF.h"
#include "report/model/rptReport.h"
#include "translation/Lingua.h"
#include "translation/TranslationForm.h"

#include <exception>
#include <iterator>
#include <optional>

namespace shell {

namespace {

using SendMailProc = win::MAPI_ULONG (*)(win::LHANDLE, win::ULONG_PTR, win::MapiMessage*, win::FLAGS, win::MAPI_ULONG);

// An empty text is an absent one.
const char* Optional(const std::string& text)
{
    // The pointer belongs to the string passed in, so that string has to outlive the message and
    // stay unchanged. A temporary must not be passed.
    return text.empty() ? nullptr : text.c_str();
}

// One party of the message: its name, or its address when it has none, and "SMTP:" and the address.
struct Party {
    // The descriptor receives pointers into this object's own strings, so both strings are filled
    // in the initializer list before the body runs.
    Party(win::MAPI_ULONG recipClass, const std::string& address, const std::string& name)
        : typedAddress("SMTP:" + address), shownName(name.empty() ? address : name)
    {
        desc.ulRecipClass = recipClass;
        desc.lpszName = shownName.c_str();
        desc.lpszAddress = typedAddress.c_str();
    }
    // A copy's descriptor would still point into the strings of the original, so copying is ruled
    // out.
    Party(const Party&) = delete;
    Party& operator=(const Party&) = delete;

    std::string typedAddress;
    std::string shownName;
    win::MapiRecipDesc desc;
};

// The module's handle for as long as the call needs it, freed on every way out.
class LoadedModule {
public:
    // The handle is null when the library cannot be loaded. The caller has to test Handle(), and
    // the destructor then frees nothing.
    explicit LoadedModule(const char* name) : handle_(win::LoadLibrary(name)) {}
    ~LoadedModule()
    {
        if (handle_)
            win::FreeLibrary(handle_);
    }
    // Two owners of one handle would free it twice.
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    win::HMODULE Handle() const { return handle_; }

private:
    win::HMODULE handle_;
};

void ShowNotAvailable()
{
    analysis::ShowNotice(translation::TranslationFormText("IDS_75"), gui::mtInformation);
}

win::ULONG_PTR MainWindowHandle()
{
    gui::TCustomForm* main = gui::Application()->MainForm();
    // The mail program's dialogs take this window as their parent; 0 stands for no parent.
    return main ? win::ULONG_PTR(main->Handle()) : 0;
}

}  // namespace

TEMAILREPORT::TEMAILREPORT(classes::TComponent* owner) : gui::TForm(owner)
{
    CreateFromStoredData();
}

const classes::TClassInfo& TEMAILREPORT::StaticClass()
{
    static const classes::TClassInfo info("TEMAILREPORT", &gui::TForm::StaticClass(), [](classes::TClassInfo& c) {
        // Stored window data names its handlers by text, so these strings must match the names
        // used there.
        classes::ClassBuilder<TEMAILREPORT>(c)
            .Method<&TEMAILREPORT::FormCreate>("FormCreate")
            .Method<&TEMAILREPORT::FormShow>("FormShow")
            .Method<&TEMAILREPORT::CreateMailClick>("CreateMailClick")
            .Method<&TEMAILREPORT::GoBack2Click>("GoBack2Click");
    });
    return info;
}

void TEMAILREPORT::BindComponents()
{
    using gui::Stored;
    Addr = Stored<gui::TEdit>(*this, "Addr");
    SUBJECT = Stored<gui::TEdit>(*this, "SUBJECT");
    Memo1 = Stored<gui::TMemo>(*this, "Memo1");
    MAILSTAT = Stored<gui::TLabel>(*this, "MAILSTAT");
    CreateMail = Stored<gui::TBitBtn>(*this, "CreateMail");
    GoBack2 = Stored<gui::TBitBtn>(*this, "GoBack2");
    attachement = Stored<gui::TComboBox>(*this, "attachement");
    trLingua1 = Stored<translation::TtrLingua>(*this, "trLingua1");
}

std::string TEMAILREPORT::Text(std::string_view id) const
{
    return trLingua1->LookupStringOrDefault(id);
}

void TEMAILREPORT::FormCreate(classes::TObject*)
{
    // Selects the first entry, so the box does not come up without a choice.
    attachement->SetItemIndex(0);
}

void TEMAILREPORT::FormShow(classes::TObject*)
{
    MAILSTAT->SetCaption("");
    analysis::TFANFORM* analysisWindow = analysis::FANFORM();
    // The address is taken afresh from the analysis window at each showing, replacing what was
    // typed here before. Without that window the field is emptied. The subject and the note are
    // left as they are.
    Addr->SetText(analysisWindow ? gui::Stored<gui::TEdit>(*analysisWindow, "EmailFor")->Text() : std::string());
}

void TEMAILREPORT::GoBack2Click(classes::TObject*)
{
    Close();
}

void TEMAILREPORT::CreateMailClick(classes::TObject*)
{
    // Keeps a second click from starting another export while this one runs; Finish enables the
    // button again on each way out below.
    CreateMail->SetEnabled(false);
    MAILSTAT->SetCaption(Text("IDS_0"));
    std::string path;
    try {
        // Worked out before the export, so a missing folder or an unusable name is reported
        // without preparing the report.
        path = AttachmentPath();
    } catch (const rtl::Exception&) {
        // Without an attachment there is no report to send: a mail without it would look sent.
        analysis::ShowNotice(Text("IDS_3"), gui::mtError);
        Finish();
        return;
    }
    bool attached = false;
    try {
        // There are two kinds of failure: an exception, which carries a reason to show, and a
        // false result, which has none and gets the plain notice further down.
        attached = AttachReport(path);
    } catch (const std::exception& error) {
        // The reason names the attachment that could not be written and why, a full disk for one.
        analysis::ShowNotice(Text("IDS_2") + "\r\n" + error.what(), gui::mtError);
        Finish();
        return;
    }
    if (!attached) {
        analysis::ShowNotice(Text("IDS_2"), gui::mtError);
        Finish();
        return;
    }
    MAILSTAT->SetCaption(Text("IDS_4"));
    // The sender and the recipient's name stay empty: the message then has no originator, and the
    // recipient is shown by address.
    SendMailMapi(SUBJECT->Text(), Memo1->Text(), path, Addr->Text(), "", "", "");
    MAILSTAT->SetCaption(Text("IDS_5"));
    Finish();
}

std::string TEMAILREPORT::AttachmentPath() const
{
    // With an empty folder the path would begin with a backslash and point to the root of the
    // current drive.
    if (analysis::TempFolder.empty())
        throw rtl::EInvalidOperation("The temporary folder is not known");
    // The file name is a translated text, so it changes with the language and can hold characters
    // the system refuses.
    const std::string path = analysis::TempFolder + "\\" + Text("IDS_6");
    // A name the system cannot take fails here rather than halfway through the export.
    rtl::OsFileName(path);
    return path;
}

bool TEMAILREPORT::AttachReport(const std::string& path)
{
    // The report and the PDF exporter belong to the analysis window, so without it there is
    // nothing to export.
    analysis::TFANFORM* analysisWindow = analysis::FANFORM();
    if (!analysisWindow)
        return false;
    report::TrptReport& energyReport = *analysisWindow->RivuveReport;
    exporting::TrptPDFExport& pdf = *analysisWindow->rptPDFExport1;
    // A preparation that failed has been reported by the report library; nothing is attached.
    if (!energyReport.PrepareReport(true))
        return false;
    // The path is already decided and the export runs as one step of the mailing, so the exporter
    // must not ask for a file, show its progress or open the result.
    pdf.SetShowDialog(false);
    pdf.SetShowProgress(false);
    pdf.SetFileName(path);
    pdf.OpenAfterExport = false;
    bool written = false;
    // Errors raised during the export pass through here to CreateMailClick, which shows their
    // text. The flag keeps the result of an export that ended without one, and is false until
    // then.
    analysis::WithFailuresRaised(energyReport, [&] { written = energyReport.Export(&pdf); });
    return written;
}

void TEMAILREPORT::Finish()
{
    // Enabled before closing, so the button is usable if the same window object is shown again.
    CreateMail->SetEnabled(true);
    Close();
}

// Returns -1 when the MAPI library cannot be loaded, 1 when it lacks the send function, and
// otherwise the code of the send itself, where 0 is success. Each text may be empty, which leaves
// that part out of the message.
int SendMailMapi(const std::string& subject, const std::string& noteText, const std::string& attachmentPath,
                 const std::string& recipientAddress, const std::string& recipientName,
                 const std::string& senderAddress, const std::string& senderName)
{
    win::MapiMessage message;
    message.lpszSubject = Optional(subject);
    message.lpszNoteText = Optional(noteText);
    // Declared outside the if, because the message keeps a pointer to the descriptor inside; a
    // Party local to the block would be gone before the send.
    std::optional<Party> originator;
    if (!senderAddress.empty()) {
        originator.emplace(win::MAPI_ORIG, senderAddress, senderName);
        message.lpOriginator = &originator->desc;
    }
    std::optional<Party> recipient;
    // Without an address the message names no recipient, and the user can enter one in the mail
    // program's dialog.
    if (!recipientAddress.empty()) {
        recipient.emplace(win::MAPI_TO, recipientAddress, recipientName);
        message.nRecipCount = 1;
        message.lpRecips = &recipient->desc;
    }
    // A named local rather than a temporary, since the file descriptor keeps a pointer to its
    // characters.
    const std::string fileName = rtl::ExtractFileName(attachmentPath);
    win::MapiFileDesc file;
    if (!attachmentPath.empty()) {
        file.lpszPathName = attachmentPath.c_str();
        file.lpszFileName = fileName.c_str();
        message.nFileCount = 1;
        message.lpFiles = &file;
    }

    // Without a mail program no mail leaves: the user must hear of it rather than wait for one.
    const LoadedModule mapi("MAPI32.DLL");
    if (!mapi.Handle()) {
        ShowNotAvailable();
        return -1;
    }
    // Looked up at run time, so the program also starts on a system without the library. The cast
    // must match the function's real signature, as the compiler cannot check it.
    const auto send = reinterpret_cast<SendMailProc>(win::GetProcAddress(mapi.Handle(), "MAPISendMail"));
    if (!send) {
        ShowNotAvailable();
        return 1;
    }
    // No session is passed, so MAPI may ask the user to log on. The dialog flag lets the user look
    // over and change the message before it goes.
    const int result = int(send(0, MainWindowHandle(), &message, win::MAPI_LOGON_UI | win::MAPI_DIALOG, 0));
    // Cancelling is the user's own decision and needs no notice; other codes are shown with their
    // text.
    if (result != int(win::SUCCESS_SUCCESS) && result != int(win::MAPI_USER_ABORT))
        analysis::ShowNotice(translation::TranslationFormText("IDS_76") + MapiErrorText(result) + "]", gui::mtError);
    return result;
}

std::string MapiErrorText(int code)
{
    // The position is the MAPI code: code 2 gives IDS_24, and codes 15 and 16 share IDS_51. Code 7
    // has no text, and its null keeps the later entries in place.
    static constexpr const char* identifiers[] = {
        "IDS_19", "IDS_23", "IDS_24", "IDS_30", "IDS_34", "IDS_35", "IDS_36", nullptr, "IDS_37",
        "IDS_38", "IDS_39", "IDS_40", "IDS_48", "IDS_49", "IDS_50", "IDS_51", "IDS_51", "IDS_52",
        "IDS_53", "IDS_54", "IDS_55", "IDS_56", "IDS_57", "IDS_58", "IDS_59", "IDS_60", "IDS_70",
    };
    // The range is tested before the entry is read. Codes such as -1, 7 or 27 fall back to the
    // general text IDS_71.
    const bool known = code >= 0 && code < int(std::size(identifiers)) && identifiers[code];
    return translation::TranslationFormText(known ? identifiers[code] : "IDS_71");
}

}  // namespace shell
