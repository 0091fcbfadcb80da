#include "shell/windows/mailit.h"

#include "platform/gui/core/Application.h"
#include "platform/gui/core/Form.h"
#include "platform/gui/dialogs/MessageDialogs.h"
#include "platform/rtl/FileUtils.h"
#include "platform/services/Modules.h"
#include "platform/services/SimpleMapi.h"
#include "translation/TranslationForm.h"

#include <iterator>
#include <optional>

namespace shell {

namespace {

using SendMailProc = win::MAPI_ULONG (*)(win::LHANDLE, win::ULONG_PTR, win::MapiMessage*, win::FLAGS, win::MAPI_ULONG);

// An empty text is an absent one.
const char* Optional(const std::string& text)
{
    return text.empty() ? nullptr : text.c_str();
}

// One party of the message: its name, or its address when it has none, and "SMTP:" and the address.
struct Party {
    Party(win::MAPI_ULONG recipClass, const std::string& address, const std::string& name)
        : typedAddress("SMTP:" + address), shownName(name.empty() ? address : name)
    {
        desc.ulRecipClass = recipClass;
        desc.lpszName = shownName.c_str();
        desc.lpszAddress = typedAddress.c_str();
    }
    Party(const Party&) = delete;
    Party& operator=(const Party&) = delete;

    std::string typedAddress;
    std::string shownName;
    win::MapiRecipDesc desc;
};

// The module's handle for as long as the call needs it, freed on every way out.
class LoadedModule {
public:
    explicit LoadedModule(const char* name) : handle_(win::LoadLibrary(name)) {}
    ~LoadedModule()
    {
        if (handle_)
            win::FreeLibrary(handle_);
    }
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    win::HMODULE Handle() const { return handle_; }

private:
    win::HMODULE handle_;
};

void ShowNotAvailable()
{
    gui::MessageDlg(translation::TranslationFormText("IDS_75"), gui::mtInformation, 1u << gui::mbOK, 0);
}

win::ULONG_PTR MainWindowHandle()
{
    gui::TCustomForm* main = gui::Application()->MainForm();
    return main ? win::ULONG_PTR(main->Handle()) : 0;
}

}  // namespace

int SendMailMapi(const std::string& subject, const std::string& noteText, const std::string& attachmentPath,
                 const std::string& recipientAddress, const std::string& recipientName,
                 const std::string& senderAddress, const std::string& senderName)
{
    win::MapiMessage message;
    message.lpszSubject = Optional(subject);
    message.lpszNoteText = Optional(noteText);
    std::optional<Party> originator;
    if (!senderAddress.empty()) {
        originator.emplace(win::MAPI_ORIG, senderAddress, senderName);
        message.lpOriginator = &originator->desc;
    }
    std::optional<Party> recipient;
    if (!recipientAddress.empty()) {
        recipient.emplace(win::MAPI_TO, recipientAddress, recipientName);
        message.nRecipCount = 1;
        message.lpRecips = &recipient->desc;
    }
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
    const auto send = reinterpret_cast<SendMailProc>(win::GetProcAddress(mapi.Handle(), "MAPISendMail"));
    if (!send) {
        ShowNotAvailable();
        return 1;
    }
    const int result = int(send(0, MainWindowHandle(), &message, win::MAPI_LOGON_UI | win::MAPI_DIALOG, 0));
    if (result != int(win::SUCCESS_SUCCESS) && result != int(win::MAPI_USER_ABORT))
        gui::MessageDlg(translation::TranslationFormText("IDS_76") + MapiErrorText(result) + "]", gui::mtError,
                        1u << gui::mbOK, 0);
    return result;
}

std::string MapiErrorText(int code)
{
    static constexpr const char* identifiers[] = {
        "IDS_19", "IDS_23", "IDS_24", "IDS_30", "IDS_34", "IDS_35", "IDS_36", nullptr, "IDS_37",
        "IDS_38", "IDS_39", "IDS_40", "IDS_48", "IDS_49", "IDS_50", "IDS_51", "IDS_51", "IDS_52",
        "IDS_53", "IDS_54", "IDS_55", "IDS_56", "IDS_57", "IDS_58", "IDS_59", "IDS_60", "IDS_70",
    };
    const bool known = code >= 0 && code < int(std::size(identifiers)) && identifiers[code];
    return translation::TranslationFormText(known ? identifiers[code] : "IDS_71");
}

}  // namespace shell
