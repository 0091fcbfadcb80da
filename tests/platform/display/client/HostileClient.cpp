// hostile-client: an X client that treats the CLIPBOARD selection's owner badly, as the display tests need.
//
//   hostile-client vanish COUNT     COUNT requests for UTF8_STRING, each requestor window destroyed at once
//   hostile-client forged COUNT     COUNT SelectionRequest events sent to the owner itself, naming a
//                                   requestor window that is gone
//   hostile-client burst COUNT      COUNT requests from one window at once; waits for every answer
//   hostile-client unknown          one request for a target nobody offers; the answer must refuse it
//   hostile-client destroy WINDOW   destroys another client's window (its id, as xdotool prints it)
//
// It prints what it saw ("answered N refused M"). Exit status: 0 done, 1 a bad argument or no display,
// 2 nobody owns CLIPBOARD, 3 an answer missing after two minutes or wrong (only a hang takes that long:
// a loaded machine with the sanitizers takes many seconds over a burst).

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Client {
    Display* display = nullptr;
    Atom clipboard = None;
    Atom utf8 = None;
    Atom property = None;

    Window MakeWindow() const
    {
        return XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    }

    void Request(Window requestor, Atom target) const
    {
        XConvertSelection(display, clipboard, target, property, requestor, CurrentTime);
    }
};

// Reads SelectionNotify events until count came or two minutes passed; counts those that refused.
bool Answers(const Client& client, int count, int& answered, int& refused)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (answered + refused < count && std::chrono::steady_clock::now() < end) {
        if (XPending(client.display) == 0) {
            pollfd wait{ConnectionNumber(client.display), POLLIN, 0};
            poll(&wait, 1, 100);
            continue;
        }
        XEvent event;
        XNextEvent(client.display, &event);
        if (event.type == SelectionNotify) {
            ++(event.xselection.property == None ? refused : answered);
        }
    }
    std::printf("answered %d refused %d\n", answered, refused);
    return answered + refused == count;
}

int Vanish(const Client& client, int count)
{
    for (int i = 0; i < count; ++i) {
        const Window requestor = client.MakeWindow();
        client.Request(requestor, client.utf8);
        XDestroyWindow(client.display, requestor);
    }
    XSync(client.display, False);
    return 0;
}

int Forged(const Client& client, int count, Window owner)
{
    const Window gone = client.MakeWindow();
    XDestroyWindow(client.display, gone);
    for (int i = 0; i < count; ++i) {
        XEvent event{};
        event.xselectionrequest.type = SelectionRequest;
        event.xselectionrequest.owner = owner;
        event.xselectionrequest.requestor = gone;
        event.xselectionrequest.selection = client.clipboard;
        event.xselectionrequest.target = client.utf8;
        event.xselectionrequest.property = client.property;
        event.xselectionrequest.time = CurrentTime;
        XSendEvent(client.display, owner, False, NoEventMask, &event);
    }
    XSync(client.display, False);
    return 0;
}

int Burst(const Client& client, int count)
{
    const Window requestor = client.MakeWindow();
    for (int i = 0; i < count; ++i) {
        client.Request(requestor, client.utf8);
    }
    XFlush(client.display);
    int answered = 0;
    int refused = 0;
    return Answers(client, count, answered, refused) ? 0 : 3;
}

int Unknown(const Client& client)
{
    client.Request(client.MakeWindow(), XInternAtom(client.display, "RIVUVE_NO_SUCH_TARGET", False));
    XFlush(client.display);
    int answered = 0;
    int refused = 0;
    return Answers(client, 1, answered, refused) && refused == 1 ? 0 : 3;
}

int Run(const Client& client, const std::string& mode, unsigned long number)
{
    if (mode == "destroy") {
        XDestroyWindow(client.display, number);
        XSync(client.display, False);
        return 0;
    }
    const Window owner = XGetSelectionOwner(client.display, client.clipboard);
    if (owner == None) {
        std::fputs("hostile-client: nobody owns CLIPBOARD\n", stderr);
        return 2;
    }
    const int count = static_cast<int>(number);
    if (mode == "vanish") {
        return Vanish(client, count);
    }
    if (mode == "forged") {
        return Forged(client, count, owner);
    }
    return mode == "burst" ? Burst(client, count) : Unknown(client);
}

int Usage()
{
    std::fputs("usage: hostile-client vanish|forged|burst COUNT | unknown | destroy WINDOW\n", stderr);
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        return Usage();
    }
    const std::string mode = argv[1];
    const bool counted = mode == "vanish" || mode == "forged" || mode == "burst";
    if ((counted || mode == "destroy") != (argc == 3) || (!counted && mode != "unknown" && mode != "destroy")) {
        return Usage();
    }
    const unsigned long number = argc == 3 ? std::strtoul(argv[2], nullptr, 0) : 0;
    Client client;
    client.display = XOpenDisplay(nullptr);
    if (!client.display) {
        std::fputs("hostile-client: cannot open the display\n", stderr);
        return 1;
    }
    client.clipboard = XInternAtom(client.display, "CLIPBOARD", False);
    client.utf8 = XInternAtom(client.display, "UTF8_STRING", False);
    client.property = XInternAtom(client.display, "HOSTILE_CLIENT", False);
    const int status = Run(client, mode, number);
    XCloseDisplay(client.display);
    return status;
}
