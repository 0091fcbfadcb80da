/*
 * Tells whoever started the program that it is ready, by one line on a descriptor named in the
 * environment. The constructor parses the variable and takes the application's idle event, Idle
 * waits there until the main window reports StartShown, then unhooks, writes and closes. The
 * destructor unhooks and closes if that moment never came. A descriptor_ below zero means there is
 * nothing to close.
 */
#include "app/ReadySignal.h"

#include "platform/gui/core/Application.h"
#include "shell/windows/Flform.h"
#include "shell/windows/ProgramForms.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unistd.h>

namespace app {
namespace {

constexpr const char* kVariable = "RIVUVE_READY_FD";

// The descriptor the variable names, or -1 when it is unset or names none.
int ReadyDescriptor()
{
    const char* value = std::getenv(kVariable);
    if (!value || !*value)
        return -1;
    const std::string_view text(value);
    int descriptor = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), descriptor);
    // The end must be the text's end: "7x" parses as 7 but is refused, as is "-2".
    if (error != std::errc() || end != text.data() + text.size() || descriptor < 0) {
        std::fprintf(stderr, "%s=\"%s\" names no descriptor; no readiness is told\n", kVariable, value);
        return -1;
    }
    return descriptor;
}

}  // namespace

ReadySignal::ReadySignal() : descriptor_(ReadyDescriptor())
{
    if (descriptor_ < 0)
        return;
    gui::Application()->OnIdle = gui::TIdleEvent::Of<&ReadySignal::Idle>(this);
    hooked_ = true;
}

ReadySignal::~ReadySignal()
{
    Unhook();
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

void ReadySignal::Unhook()
{
    if (!hooked_)
        return;
    hooked_ = false;
    // A handler that someone else has put in since is left alone.
    if (gui::Application() && gui::Application()->OnIdle == gui::TIdleEvent::Of<&ReadySignal::Idle>(this))
        gui::Application()->OnIdle = nullptr;
}

void ReadySignal::Idle(classes::TObject*, bool&)
{
    const shell::TForm1* mainWindow = shell::Forms().Form1;
    if (!mainWindow || !mainWindow->StartShown())
        return;
    Unhook();
    static constexpr char kReady[] = "ready\n";
    if (::write(descriptor_, kReady, std::strlen(kReady)) < 0)
        std::fprintf(stderr, "%s: cannot write to descriptor %d: %s\n", kVariable, descriptor_, std::strerror(errno));
    ::close(descriptor_);
    // Keeps the destructor from closing the number again, when it may already belong to another
    // file.
    descriptor_ = -1;
}

}  // namespace app
