// The mouse over a rebuilt page: the cursor, hint and address of the object under it, its click, and
// a drill-down group header opened or closed.

#include "platform/gui/core/Control.h"
#include "platform/rtl/StringUtils.h"
#include "report/model/rptBand.h"
#include "report/model/rptCustomPreview.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/pages/rptPreviewPages.h"

#include <string>
#include <vector>

namespace report {

namespace {

bool Contains(const TrptComponent& obj, int x, int y, double scale, double offsetX, double offsetY)
{
    const double left = obj.AbsLeft() * scale + offsetX;
    const double top = obj.AbsTop() * scale + offsetY;
    // Right and bottom edges are outside, so neighbours that share an edge are not both hit. Left
    // 10, width 20, scale 2 and offset 5 cover x from 25 up to, but not including, 65.
    return x >= left && x < left + obj.Width() * scale && y >= top && y < top + obj.Height() * scale;
}

// Null is allowed for obj, which lets the caller pass a parent that may be missing.
TrptGroupHeader* DrillDownHeader(TrptComponent* obj)
{
    auto* header = dynamic_cast<TrptGroupHeader*>(obj);
    return header && header->DrillDown ? header : nullptr;
}

}  // namespace

void TrptPreviewPages::HandlePageMouse(int index, int x, int y, double scale, double offsetX, double offsetY,
                                       bool click, bool doubleClick, gui::TMouseButton button,
                                       gui::TShiftState shift, gui::TCursor& cursor)
{
    if (EngineRunning() || !PageItem(index))
        return;
    // The click may build other pages (an anchor's), write this one back or rebuild the report: the
    // lease keeps the objects under the mouse alive until the handling ends.
    const TrptPageLease page = GetPage(index);
    if (!page)
        return;
    TrptReport& report = Report();
    TrptCustomPreview* preview = report.Preview();
    const bool hints = preview && preview->UseReportHints;
    // The same margins as in DrawPage, read here without swapping them, so that the hit test
    // matches what was drawn.
    const double margin = page->MirrorMargins && index % 2 == 1 ? page->RightMargin() : page->LeftMargin();
    offsetX += scale * fr01cm * margin;
    offsetY += scale * fr01cm * page->TopMargin();
    report.ShowProgressText({}, false);
    report.ShowProgressText({}, true);

    const std::vector<TrptComponent*> objects = page->AllObjects();
    TrptView* view = nullptr;
    TrptGroupHeader* header = nullptr;
    // DrawPage paints in list order, so the search runs backwards and meets the topmost object
    // first.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        TrptComponent* obj = *it;
        auto* candidate = dynamic_cast<TrptView*>(obj);
        if (!candidate && !DrillDownHeader(obj))
            continue;
        if (!Contains(*obj, x, y, scale, offsetX, offsetY)) {
            // A view that is missed takes the hint down; the view that is hit shows its own after
            // the search.
            if (candidate && candidate->ShowHint && hints)
                preview->HideObjectHint();
            continue;
        }
        header = DrillDownHeader(obj);
        // Past the filter above, an obj that is no drill-down header is a view, so candidate is
        // not null here. A view lying directly in such a header acts as the header, and its own
        // address and hint are not used.
        if (!header)
            header = DrillDownHeader(candidate->Parent());
        view = header ? nullptr : candidate;
        break;
    }

    if (view) {
        if (view->Cursor() != gui::crDefault)
            cursor = gui::TCursor(view->Cursor());
        const std::string url = view->URL();
        if (!url.empty()) {
            report.ShowProgressText(url, false);
            if (view->Cursor() == gui::crDefault)
                cursor = gui::crHandPoint;
        }
        if (!view->Hint.empty() && view->ShowHint && hints) {
            report.ShowProgressText(gui::GetLongHint(view->Hint), true);
            preview->ShowObjectHint(gui::GetShortHint(view->Hint));
        }
        if (!click) {
            if (report.OnMouseOverObject)
                report.OnMouseOverObject(view);
            return;
        }
        // FollowURL decides by the first character, so an empty address must not reach it.
        if (!url.empty())
            FollowURL(url);
        bool modified = false;
        report.FirePreviewClick(view, button, shift, modified, doubleClick);
        if (modified) {
            // The page goes back into its element; the rebuilt objects go with the cache.
            ModifyPage(index, page.get());
            if (preview)
                preview->Repaint();
        }
        return;
    }
    if (!header)
        return;
    cursor = gui::crHandPoint;
    if (!click || button != gui::mbLeft)
        return;
    // A click toggles this key in the list: present, it is removed; absent, it is added. A header
    // Group1 with tag 3 has the key "Group1.3", so headers of one name are told apart by their
    // tags. The rebuild has to follow the change of the list.
    const std::string key = header->Name() + "." + rtl::IntToStr(header->Tag());
    rtl::TStringList& keys = report.EngineList();
    if (const int found = keys.IndexOf(key); found >= 0)
        keys.Delete(found);
    else
        keys.Add(key);
    if (preview)
        preview->RebuildReport();
}

}  // namespace report
