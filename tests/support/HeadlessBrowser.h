#pragma once
// The browser as a reader of the pages the tests write: one headless chromium for the whole test
// process, kept running and driven through its debugging pipe, which draws each page asked for in a
// viewport of the given size and hands back the picture as PNG bytes. A start of the browser costs
// seconds of processor time; a page drawn by the running browser costs a small part of that. The
// picture is the one the browser's own --screenshot writes for the same page and window size.
//
// The pipe carries JSON messages, each ended by a NUL byte. Only the few answers this reads are picked
// out of them: every answer starts with its request's number ({"id":N,...}), and the strings read here
// (identifiers, base64 data) hold no escapes.

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "tests/support/RunTool.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Xvfb.h"

namespace testsupport {

// PNG bytes of a page, or what went wrong (empty when nothing did).
struct BrowserPicture {
    std::string png;
    std::string error;
};

class HeadlessBrowser {
public:
    // The process's browser, started at the first call.
    static HeadlessBrowser& Shared()
    {
        static HeadlessBrowser browser;
        return browser;
    }

    // The document at path drawn in a viewport width x height.
    BrowserPicture Draw(const std::string& path, int width, int height)
    {
        if (!error_.empty())
            return {{}, error_};
        const std::string size = "{\"width\":" + std::to_string(width) + ",\"height\":" + std::to_string(height) +
                                 ",\"deviceScaleFactor\":1,\"mobile\":false}";
        std::string answer;
        if (!Call("Emulation.setDeviceMetricsOverride", size, answer))
            return {{}, answer};
        if (!Call("Page.navigate", "{\"url\":\"" + FileUrl(path) + "\"}", answer))
            return {{}, answer};
        // A page whose load never ends is this navigation's fault: its own loader's "load" is awaited.
        if (answer.find("\"errorText\":") != std::string::npos)
            return {{}, "the browser cannot open " + path + ": " + answer};
        const std::string loader = Field(answer, "loaderId");
        std::string event;
        while (!event.starts_with("{\"method\":\"Page.lifecycleEvent\"") ||
               event.find("\"name\":\"load\"") == std::string::npos || Field(event, "loaderId") != loader) {
            if (!Receive(event))
                return {{}, "the browser drew no page: " + event};
        }
        if (!Call("Page.captureScreenshot", "{\"format\":\"png\"}", answer))
            return {{}, answer};
        return {DecodeBase64(Field(answer, "data")), {}};
    }

    HeadlessBrowser(const HeadlessBrowser&) = delete;
    HeadlessBrowser& operator=(const HeadlessBrowser&) = delete;

private:
    HeadlessBrowser()
    {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
            error_ = "cannot make a socket pair for the browser";
            return;
        }
        pipe_ = ends[0];
        // The browser reads its requests from descriptor 3 and writes its answers to 4: both are its end.
        browser_ = std::make_unique<Background>(
            std::vector<std::string>{"chromium", "--headless", "--disable-gpu", "--no-sandbox", "--hide-scrollbars",
                                     "--user-data-dir=" + profile_.Path("profile"), "--remote-debugging-pipe",
                                     "about:blank"},
            "/dev/null", std::vector<Background::Descriptor>{{ends[1], 3}, {ends[1], 4}});
        ::close(ends[1]);
        if (!browser_->Started()) {
            error_ = "chromium cannot be started";
            return;
        }
        std::string answer;
        if (!Call("Target.createTarget", "{\"url\":\"about:blank\"}", answer)) {
            error_ = "the browser made no page: " + answer;
            return;
        }
        if (!Call("Target.attachToTarget", "{\"targetId\":\"" + Field(answer, "targetId") + "\",\"flatten\":true}",
                  answer)) {
            error_ = "the browser's page cannot be driven: " + answer;
            return;
        }
        session_ = Field(answer, "sessionId");
        if (!Call("Page.enable", "{}", answer) ||
            !Call("Page.setLifecycleEventsEnabled", "{\"enabled\":true}", answer))
            error_ = "the browser's page tells nothing of its loading: " + answer;
    }
    ~HeadlessBrowser()
    {
        // The end of its pipe is the browser's signal to close; the stop makes sure.
        if (pipe_ >= 0)
            ::close(pipe_);
        browser_.reset();
    }

    // Sends a request to the page (to the browser before the page is attached) and reads up to its answer:
    // false, with the answer or what went wrong, when it failed.
    bool Call(std::string_view method, const std::string& params, std::string& answer)
    {
        const int id = ++lastId_;
        std::string message = "{\"id\":" + std::to_string(id) + ",\"method\":\"" + std::string(method) +
                              "\",\"params\":" + params;
        if (!session_.empty())
            message += ",\"sessionId\":\"" + session_ + "\"";
        message += "}";
        message.push_back('\0');
        for (std::size_t sent = 0; sent < message.size();) {
            const ssize_t count = ::send(pipe_, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
            if (count <= 0) {
                answer = "the browser took no request";
                return false;
            }
            sent += std::size_t(count);
        }
        const std::string head = "{\"id\":" + std::to_string(id) + ",";
        do {
            if (!Receive(answer))
                return false;
        } while (!answer.starts_with(head));
        return answer.find("\"error\":") == std::string::npos;
    }

    // The next message, or false with what went wrong. A minute covers the slowest page under load.
    bool Receive(std::string& message)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        std::size_t stop;
        while ((stop = received_.find('\0')) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            pollfd wait{pipe_, POLLIN, 0};
            char block[65536];
            const ssize_t count = left.count() > 0 && ::poll(&wait, 1, int(left.count())) > 0
                                      ? ::recv(pipe_, block, sizeof block, 0)
                                      : -1;
            if (count <= 0) {
                message = count == 0 ? "the browser ended" : "the browser did not answer within a minute";
                return false;
            }
            received_.append(block, std::size_t(count));
        }
        message = received_.substr(0, stop);
        received_.erase(0, stop + 1);
        return true;
    }

    // The string value of the first field of that name in message.
    static std::string Field(const std::string& message, const std::string& name)
    {
        const std::string key = "\"" + name + "\":\"";
        const std::size_t start = message.find(key);
        if (start == std::string::npos)
            return {};
        const std::size_t from = start + key.size();
        return message.substr(from, message.find('"', from) - from);
    }

    // A file URL for path, with every byte but the unreserved ones and '/' escaped.
    static std::string FileUrl(const std::string& path)
    {
        std::string url = "file://";
        for (const unsigned char c : path) {
            if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
                url += char(c);
            } else {
                static const char kDigits[] = "0123456789ABCDEF";
                url += '%';
                url += kDigits[c >> 4];
                url += kDigits[c & 15];
            }
        }
        return url;
    }

    static std::string DecodeBase64(std::string_view text)
    {
        std::string bytes;
        unsigned bits = 0;
        int count = 0;
        for (const char c : text) {
            int value;
            if (c >= 'A' && c <= 'Z')
                value = c - 'A';
            else if (c >= 'a' && c <= 'z')
                value = c - 'a' + 26;
            else if (c >= '0' && c <= '9')
                value = c - '0' + 52;
            else if (c == '+')
                value = 62;
            else if (c == '/')
                value = 63;
            else
                break;
            bits = (bits << 6) | unsigned(value);
            count += 6;
            if (count >= 8) {
                count -= 8;
                bytes.push_back(char((bits >> count) & 0xFF));
            }
        }
        return bytes;
    }

    // Declared before the browser, so the profile outlives it.
    ScratchFolder profile_;
    std::unique_ptr<Background> browser_;
    int pipe_ = -1;
    int lastId_ = 0;
    std::string session_;
    std::string received_;
    std::string error_;
};

}  // namespace testsupport
