/*
 * Counts openings of the system clipboard, so nested Open and Close calls share one and only the
 * outermost pair reaches the system. Reading and writing open it themselves; a caller needs Open
 * only to group several writes. Within such a group the first write empties the old contents and
 * later ones add further formats.
 */
#include "platform/gui/core/Clipboard.h"

#include "platform/gui/core/Application.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Clipboard.h"
#include "platform/win/GlobalMemory.h"

#include <cstring>
#include <memory>

namespace gui {

namespace {

class EClipboardException : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    const char* ClassName() const noexcept override { return "EClipboardException"; }
};

}  // namespace

TClipboard* Clipboard()
{
    static TClipboard clipboard;
    return &clipboard;
}

TClipboard::~TClipboard()
{
    // One close is enough whatever the count, as nested openings took the clipboard once.
    if (openRefCount_ > 0) {
        win::CloseClipboard();
    }
}

const classes::TClassInfo& TClipboard::StaticClass()
{
    static const classes::TClassInfo info("TClipboard", &TPersistent::StaticClass());
    return info;
}

void TClipboard::Open()
{
    if (openRefCount_ == 0) {
        // The count rises only after success, so a throw leaves the object closed.
        if (!win::OpenClipboard(Application() ? Application()->Handle() : nullptr)) {
            throw EClipboardException("Cannot open clipboard");
        }
        emptied_ = false;
    }
    ++openRefCount_;
}

void TClipboard::Close()
{
    if (openRefCount_ == 0) {
        return;
    }
    if (--openRefCount_ == 0) {
        win::CloseClipboard();
    }
}

void TClipboard::Clear()
{
    Open();
    win::EmptyClipboard();
    Close();
}

void TClipboard::Adding()
{
    if (openRefCount_ > 0 && !emptied_) {
        win::EmptyClipboard();
        emptied_ = true;
    }
}

bool TClipboard::HasFormat(win::UINT format) const
{
    return win::IsClipboardFormatAvailable(format) != win::FALSE;
}

std::string TClipboard::AsText()
{
    Open();
    std::string text;
    if (win::HANDLE data = win::GetClipboardData(win::CF_TEXT)) {
        const auto* chars = static_cast<const char*>(win::GlobalLock(data));
        const std::size_t size = win::GlobalSize(data);
        if (chars) {
            // Bounded by the block's size in case the text has no terminator.
            text.assign(chars, strnlen(chars, size));
        }
        win::GlobalUnlock(data);
    }
    Close();
    return text;
}

void TClipboard::SetAsText(const std::string& value)
{
    // CF_TEXT ends with a zero byte, so "abc" passes 4 bytes.
    SetBuffer(win::CF_TEXT, value.c_str(), value.size() + 1);
}

void TClipboard::SetBuffer(win::UINT format, const void* data, std::size_t size)
{
    Open();
    const rtl::ScopeExit closeAfter([this] { Close(); });
    win::HGLOBAL block = win::GlobalAlloc(win::GMEM_MOVEABLE | win::GMEM_DDESHARE, size);
    if (!block) {
        throw rtl::EOutOfResources("Out of memory for the clipboard");
    }
    std::memcpy(win::GlobalLock(block), data, size);
    win::GlobalUnlock(block);
    // Comes after the allocation, so running out of memory leaves the old contents in place.
    Adding();
    // On success the system owns the block, so it is not freed here.
    win::SetClipboardData(format, block);
}

}  // namespace gui
