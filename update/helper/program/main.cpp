// The restart helper program the update component writes out of the program's resources and starts.

#include "update/helper/Upgrader.h"

#include "platform/rtl/CommandLine.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Rtl.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    rtl::SetCommandLine(argc, argv);
    rtl::initialize();
    std::vector<std::string> arguments;
    try {
        for (int index = 0; index < argc; ++index)
            arguments.push_back(rtl::ParamStr(index));
    } catch (const rtl::Exception& error) {
        std::fprintf(stderr, "rivuve-upgrader: %s\n", error.Message().c_str());
        rtl::finalize();
        return update_helper::ExitBadInput;
    }
    const int code = update_helper::RunUpgrader(arguments);
    rtl::finalize();
    return code;
}
