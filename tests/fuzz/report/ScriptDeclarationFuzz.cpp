// Reads every line of the input as a method declaration, a literal of the XML program and a position
// text. Declarations never fail and keep no more parameters than the text has names; a literal fails
// only as a float that does not convert; positions never fail.
#include "platform/rtl/Exceptions.h"
#include "report/script/sc_iinterpreter.h"
#include "report/script/sc_itools.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what, std::string_view line)
{
    std::fprintf(stderr, "%s: %.*s\n", what, int(line.size()), line.data());
    std::abort();
}

void Check(script::TscScript& host, std::string_view line)
{
    try {
        const auto method = script::ParseMethodDeclaration(line, &host);
        if (size_t(method->Count()) > line.size())
            Fail("more parameters than characters", line);
        for (int i = 0; i < method->Count(); ++i)
            if (method->Params(i)->Name().empty())
                Fail("a parameter without a name", line);
    } catch (const std::exception& e) {
        Fail(e.what(), line);
    }
    try {
        const rtl::Variant value = script::ParseLiteral(line);
        if (!line.empty() && line.front() == '\'' && value.ToString().size() + std::min<size_t>(line.size(), 2) != line.size())
            Fail("a quoted literal lost characters", line);
    } catch (const rtl::EConvertError&) {
        // A float text that does not convert.
    } catch (const std::exception& e) {
        Fail(e.what(), line);
    }
    try {
        script::PositionToPoint(line);
    } catch (const std::exception& e) {
        Fail(e.what(), line);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static script::TscScript* host = [] {
        auto* script = new script::TscScript(nullptr);
        for (auto [name, type] : {std::pair{"Integer", script::fvtInt}, {"String", script::fvtString},
                                  {"Boolean", script::fvtBool}, {"Variant", script::fvtVariant}})
            script->AddType(name, type);
        script->AddVariable("Limit", "Integer", 7);
        return script;
    }();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start <= input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string_view::npos)
            end = input.size();
        std::string_view line = input.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        Check(*host, line);
        start = end + 1;
    }
    return 0;
}
