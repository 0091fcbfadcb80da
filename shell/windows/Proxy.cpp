/*
 * Moves the proxy settings between the store, the window's controls and the registered update
 * component. The controls sit in the middle: Load_Proxy_settings fills them from the store,
 * Save_Proxy_settings writes them to it, and both finish by handing the controls' values to the
 * updater. Showing the window only refills the controls. The window must exist before the load,
 * save and transfer functions are called, whereas the updater may be null, in which case the
 * transfer does nothing.
 */
#include "shell/windows/Proxy.h"

#include "components/KitStore.h"
#include "platform/classes/Reflection.h"
#include "platform/gui/controls/BitBtn.h"
#include "platform/gui/controls/CheckBox.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/core/StoredComponent.h"
#include "platform/rtl/Exceptions.h"
#include "shell/windows/StoreAccess.h"
#include "update/upUpdater.h"

#include <algorithm>

namespace shell {

namespace {

constexpr const char* Section = "PROXY";
constexpr std::int32_t DefaultPort = 8080;
constexpr std::int32_t HighestPort = 65535;

// Held without ownership: nothing here frees it, so it must be set to null before the component
// goes away.
update::TupUpdater* programUpdater = nullptr;

// Turns a call made before the window exists into an EInvalidOperation instead of a null
// dereference.
TProxyForm& Window()
{
    if (!ProxyForm)
        throw rtl::EInvalidOperation("The proxy window was not made");
    return *ProxyForm;
}

}  // namespace

TProxyForm* ProxyForm = nullptr;

update::TupUpdater* ProgramUpdater()
{
    return programUpdater;
}

// Only stores the pointer. The component gets the settings at the next Transfer_Settings, so a
// newly registered one needs a load, save or transfer afterwards.
void SetProgramUpdater(update::TupUpdater* updater)
{
    programUpdater = updater;
}

// Accepts digits only, so "-1", " 80" and "80a" all give 8080, while leading zeros are harmless:
// "0080" gives 80.
std::int32_t ProxyPortOf(const std::string& text)
{
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return DefaultPort;
    std::int64_t value = 0;
    // Capping at 65536 on every step keeps a very long row of digits from overflowing, yet still
    // marks it as too high. "70000" reaches 7000, then is capped at 65536, and the last line
    // returns 65535.
    for (char c : text)
        value = std::min<std::int64_t>(value * 10 + (c - '0'), HighestPort + 1);
    if (value == 0)
        return DefaultPort;
    return std::int32_t(std::min<std::int64_t>(value, HighestPort));
}

TProxyForm::TProxyForm(classes::TComponent* owner) : gui::TForm(owner)
{
    CreateFromStoredData();
}

const classes::TClassInfo& TProxyForm::StaticClass()
{
    static const classes::TClassInfo info("TProxyForm", &gui::TForm::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<TProxyForm>(c)
            .Method<&TProxyForm::FormShow>("FormShow")
            .Method<&TProxyForm::ProxyPortNumberKeyPress>("ProxyPortNumberKeyPress")
            .Method<&TProxyForm::ProxyPortNumberExit>("ProxyPortNumberExit")
            .Method<&TProxyForm::CtrlOKClick>("CtrlOKClick")
            .Method<&TProxyForm::CancelClick>("CancelClick");
    });
    return info;
}

void TProxyForm::BindComponents()
{
    using gui::Stored;
    UseProxy = Stored<gui::TCheckBox>(*this, "UseProxy");
    ProxyAddress = Stored<gui::TEdit>(*this, "ProxyAddress");
    ProxyPortNumber = Stored<gui::TEdit>(*this, "ProxyPortNumber");
    ProxyUsername = Stored<gui::TEdit>(*this, "ProxyUsername");
    ProxyPassword = Stored<gui::TEdit>(*this, "ProxyPassword");
    Cancel = Stored<gui::TBitBtn>(*this, "Cancel");
    CtrlOK = Stored<gui::TBitBtn>(*this, "CtrlOK");
    REGIST = Stored<components::TKitRegistryStore>(*this, "REGIST");
}

void TProxyForm::FormShow(classes::TObject*)
{
    LoadStored();
}

void TProxyForm::ProxyPortNumberKeyPress(classes::TObject*, char& key)
{
    // Control characters are the edit's own keys (BackSpace, the clipboard's, undo), not text typed.
    const bool editing = static_cast<unsigned char>(key) < ' ';
    // A key set to 0 is dropped. Pasted text does not pass through here as typed digits, so
    // ProxyPortNumberExit checks the whole text again.
    if (!editing && (key < '0' || key > '9'))
        key = 0;
}

void TProxyForm::ProxyPortNumberExit(classes::TObject*)
{
    // The edit then shows the port that will really be used: a pasted "12ab" turns into 8080.
    ProxyPortNumber->SetText(std::to_string(ProxyPortOf(ProxyPortNumber->Text())));
}

void TProxyForm::CtrlOKClick(classes::TObject*)
{
    // Saving comes first, so if it raises an exception the window stays open with what was typed.
    Save_Proxy_settings();
    Close();
}

void TProxyForm::CancelClick(classes::TObject*)
{
    Close();
}

void Load_Proxy_settings()
{
    Window().LoadStored();
    Transfer_Settings();
}

void TProxyForm::LoadStored()
{
    WithStoreOpen(*REGIST, [&] {
        UseProxy->SetChecked(ReadStoredFlag(*REGIST, Section, "USE", false));
        ProxyAddress->SetText(ReadStoredText(*REGIST, Section, "ADDR", ""));
        ProxyPortNumber->SetText(std::to_string(ReadStoredNumber(*REGIST, Section, "PORT", DefaultPort)));
        ProxyUsername->SetText(ReadStoredText(*REGIST, Section, "UN", ""));
        ProxyPassword->SetText(ReadStoredText(*REGIST, Section, "PW", ""));
    });
}

void Save_Proxy_settings()
{
    TProxyForm& window = Window();
    WithStoreOpen(*window.REGIST, [&] {
        components::TKitRegistryStore& store = *window.REGIST;
        store.WriteBoolean(Section, "USE", window.UseProxy->Checked());
        store.WriteString(Section, "ADDR", window.ProxyAddress->Text());
        // The text is converted again here, so the stored port is in range even if the edit's exit
        // handler has not run.
        store.WriteInteger(Section, "PORT", ProxyPortOf(window.ProxyPortNumber->Text()));
        store.WriteString(Section, "UN", window.ProxyUsername->Text());
        store.WriteString(Section, "PW", window.ProxyPassword->Text());
    });
    Transfer_Settings();
}

void Transfer_Settings()
{
    // The window is fetched before the updater is tested, so a missing window raises an error even
    // when no updater is registered.
    TProxyForm& window = Window();
    if (!programUpdater)
        return;
    update::TupHTTPProxy& proxy = *programUpdater->Proxy();
    if (window.UseProxy->Checked()) {
        proxy.AccessType = update::atUseProxy;
        proxy.ProxyServer = window.ProxyAddress->Text();
        proxy.ProxyPort = ProxyPortOf(window.ProxyPortNumber->Text());
        proxy.ProxyUsername = window.ProxyUsername->Text();
        proxy.ProxyPassword = window.ProxyPassword->Text();
    } else {
        // Switching the proxy off also clears the server, user name and password and resets the
        // port, so nothing from an earlier transfer stays in the component.
        proxy.AccessType = update::atPreconfig;
        proxy.ProxyServer.clear();
        proxy.ProxyPort = DefaultPort;
        proxy.ProxyUsername.clear();
        proxy.ProxyPassword.clear();
    }
}

}  // namespace shell
