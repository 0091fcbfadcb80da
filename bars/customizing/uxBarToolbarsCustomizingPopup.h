#pragma once
// The toolbars popup of a right click on a dock or toolbar, as the customising popups show it: one checked
// entry per toolbar the user may show or hide, then "Customize...". A toolbars list item's menu lists the
// same.

namespace classes {
class TObject;
}

namespace bars {

class TuxBarCustomizingPopups;
class TuxBarItemLinks;
class TuxBarManager;
class TuxBarPainter;

class TuxBarToolbarsCustomizingPopup {
public:
    explicit TuxBarToolbarsCustomizingPopup(TuxBarCustomizingPopups& popups);
    TuxBarToolbarsCustomizingPopup(const TuxBarToolbarsCustomizingPopup&) = delete;
    TuxBarToolbarsCustomizingPopup& operator=(const TuxBarToolbarsCustomizingPopup&) = delete;

    // The manager's toolbars, drawn with the caller's painter (the manager's without one); nothing shows
    // without entries.
    void Show(TuxBarManager* manager, TuxBarPainter* painter);
    // The entries of the customising manager's toolbars into the links.
    void FillList(TuxBarItemLinks* links);
    // The same for the manager, whose entries act on it.
    void FillList(TuxBarManager* manager, TuxBarItemLinks* links);

private:
    void EntryClick(classes::TObject* sender);

    TuxBarCustomizingPopups& popups_;
};

}  // namespace bars
