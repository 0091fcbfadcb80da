// Following an object's address from a rebuilt page.

#include "platform/rtl/StringUtils.h"
#include "platform/services/Shell.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "report/model/rptCustomPreview.h"
#include "report/model/rptReport.h"
#include "report/pages/rptPreviewPages.h"

#include <string>
#include <string_view>

namespace report {

namespace {

// Web and mail addresses open; a prepared report can come from anywhere, so nothing else is started.
bool IsOpenableURL(const std::string& url)
{
    for (std::string_view scheme : {"http://", "https://", "ftp://", "mailto:"})
        if (url.size() > scheme.size() && rtl::SameText(std::string_view(url).substr(0, scheme.size()), scheme))
            return true;
    return false;
}

}  // namespace

// A page number ("@3"), an anchor ("#name") or an address for the desktop.
void TrptPreviewPages::FollowURL(const std::string& url)
{
    TrptCustomPreview* preview = Report().Preview();
    if (url[0] == '@') {
        if (preview)
            preview->SetPageNo(rtl::StrToIntDef(url.substr(1), 1));
        return;
    }
    if (url[0] == '#') {
        if (preview) {
            const auto [page, top] = FindAnchor(url.substr(1));
            preview->ScrollToPage(page, top);
        }
        return;
    }
    if (IsOpenableURL(url))
        win::ShellExecute(win::GetDesktopWindow(), nullptr, url.c_str(), nullptr, nullptr, win::SW_SHOWNORMAL);
    else
        Report().ShowProgressText(url, false);
}

}  // namespace report
