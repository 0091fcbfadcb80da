/*
 * Lets project code read and set fields of two windows through one interface. Customer texts go to
 * named edits of the analysis window; titles, currency and power buttons are passed on to the
 * setup window.
 */
#include "shell/windows/JoinedWindows.h"

#include "analysis/windows/Fan.h"
#include "platform/gui/controls/Edit.h"
#include "platform/gui/core/StoredComponent.h"
#include "shell/windows/MULT.h"

namespace shell {
namespace {

// Position matters: the enumerator of value n takes entry n - 1, so 1 gives "PREPFOR" and 10 gives
// "PROJECTNAME".
const char* const kCustomerEditNames[CustomerEditCount] = {
    "PREPFOR", "Titlefor", "Companyfor", "AddressFor", "ZipFor",
    "CountryFor", "Telfor", "Faxfor", "EmailFor", "PROJECTNAME",
};

}  // namespace

// Only references are kept, so both windows must outlive this object.
JoinedWindows::JoinedWindows(analysis::TFANFORM& analysis, TMULTIP& setup) : analysis_(analysis), setup_(setup)
{
}

std::string JoinedWindows::CustomerText(CustomerEdit edit) const
{
    return Edit(edit).Text();
}

void JoinedWindows::SetCustomerText(CustomerEdit edit, const std::string& text)
{
    Edit(edit).SetText(text);
}

std::string JoinedWindows::CustomTitleText(int number) const
{
    return setup_.CustomTitleText(number);
}

void JoinedWindows::CheckCurrencyButton(CurrencyButton button)
{
    setup_.CheckCurrencyButton(button);
}

void JoinedWindows::SetCustomCurrencyText(const std::string& text)
{
    setup_.SetCustomCurrencyText(text);
}

void JoinedWindows::CheckPowerButton(PowerButton button)
{
    setup_.CheckPowerButton(button);
}

gui::TEdit& JoinedWindows::Edit(CustomerEdit edit) const
{
    return *gui::Stored<gui::TEdit>(analysis_, kCustomerEditNames[int(edit) - 1]);
}

}  // namespace shell
