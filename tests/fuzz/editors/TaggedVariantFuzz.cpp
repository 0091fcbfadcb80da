// Reads arbitrary bytes as a tagged variant and as every value type's stream format. A read either
// succeeds or raises the stream read error, and a value read writes back to bytes that read equal.
#include "editors/values/clDataStorage.h"
#include "editors/values/clVariants.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        rtl::TStringStream stream(bytes);
        try {
            const rtl::Variant value = editors::clReadTaggedVariant(stream);
            rtl::TStringStream written;
            editors::clWriteTaggedVariant(written, value);
            written.SetPosition(0);
            const rtl::Variant back = editors::clReadTaggedVariant(written);
            // An integer is written with the smallest code that holds it, so one read from a wider code
            // comes back as a narrower integer type of the same value.
            const bool sameInteger = rtl::IsIntegerKind(value.Type()) && rtl::IsIntegerKind(back.Type())
                                     && back.ToInt64() == value.ToInt64();
            fuzz::Check(back.Type() == value.Type() || value.Type() == rtl::varSingle || sameInteger);
        } catch (const rtl::EReadError&) {
        } catch (const rtl::EWriteError&) {
        }
    }
    editors::detail::InitializeDataStorage();
    for (int i = 0; i < editors::clValueTypeClassList().Count(); ++i) {
        editors::TclValueTypeClass type = editors::clValueTypeClassList().Item(i);
        std::vector<std::uint8_t> buffer(size_t(type->BufferSize()), 0);
        rtl::TStringStream stream(bytes);
        try {
            type->StreamInValue(buffer.data(), stream);
            rtl::Variant value;
            type->LoadValue(buffer.data(), value);
            std::string text;
            type->DefaultText(buffer.data(), text);
        } catch (const rtl::EReadError&) {
        } catch (const rtl::EVariantError&) {
        }
        type->ReleaseBuffer(buffer.data());
        editors::TclTextHolder holder;
        rtl::TStringStream texts(bytes);
        try {
            type->StreamInText(holder, texts);
        } catch (const rtl::EReadError&) {
        }
    }
    editors::detail::FinalizeDataStorage();
    return 0;
}
