// The international settings read from any locale values and any short date in the user's registry:
// lines of the input are, in order, the registry's short date and the values of the locale's items.
// Every text stays within its capacity and reading never fails.
#include "components/Components.h"
#include "components/KitIntl.h"
#include "platform/classes/Classes.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Rtl.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/RunFolder.h"

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void StartOnce()
{
    static const bool started = [] {
        rtl::initialize();
        classes::initialize();
        win::UseRegistryFile(fuzz::RunFolder("rivuve-intlfuzz") + "registry");
        components::initialize();
        return true;
    }();
    (void)started;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StartOnce();
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    auto nextLine = [&]() {
        const std::size_t end = input.find('\n', start);
        std::string line = input.substr(std::min(start, input.size()), end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? input.size() + 1 : end + 1;
        return line;
    };
    {
        win::TRegistry registry;
        registry.SetRootKey(win::HKEY_CURRENT_USER);
        registry.DeleteKey("Control Panel\\International");
        const std::string shortDate = nextLine();
        if (!shortDate.empty() && registry.OpenKey("Control Panel\\International", true))
            registry.WriteString("sShortDate", shortDate);
    }
    auto source = rtl::FixedLocaleSource::UnitedStates();
    for (int item = int(rtl::LocaleItem::DecimalSeparator); item <= int(rtl::LocaleItem::FirstDayOfWeek) && start <= input.size(); ++item)
        source->Set(rtl::LocaleItem(item), nextLine());
    rtl::SetLocaleSource(std::move(source));
    components::TKitIntlSup settings;
    fuzz::Check(settings.decimalChar != settings.thousandsChar);
    fuzz::Check(settings.longDate.Length() <= 39 && settings.shortDate.Length() <= 29);
    fuzz::Check(settings.shortDate.View().find(settings.dateChar) == std::string_view::npos || settings.dateChar == '/');
    return 0;
}
