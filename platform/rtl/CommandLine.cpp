#include "platform/rtl/CommandLine.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"

#include <vector>

namespace rtl {
namespace {

std::vector<std::string> arguments;

}  // namespace

void SetCommandLine(int argc, const char* const* argv)
{
    arguments.clear();
    for (int i = 0; i < argc && argv; ++i)
        arguments.emplace_back(argv[i] ? argv[i] : "");
}

int ParamCount()
{
    return arguments.empty() ? 0 : int(arguments.size()) - 1;
}

std::string ParamStrUtf8(int index)
{
    if (index < 0 || index >= int(arguments.size()))
        return {};
    return arguments[std::size_t(index)];
}

std::string ParamStr(int index)
{
    const std::string utf8 = ParamStrUtf8(index);
    std::string ansi;
    if (!TryUtf8ToAnsi(utf8, ansi))
        // Named with '?' for what the code page cannot show, so the user can tell which argument it is.
        throw EEncodingError("The command-line argument \"" + WideToAnsi(Utf8ToWide(utf8)) +
                             "\" cannot be read in the ANSI code page");
    return ansi;
}

}  // namespace rtl
