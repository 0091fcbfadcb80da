/*
 * Keeps the named skin painters in a list sorted by name and tells listeners when one is added or
 * removed. Registering checks the name, takes the data, sorts and only then notifies, so listeners
 * see the list in its final order. Look-ups by name share one search, while look-ups by painter
 * compare instance pointers.
 */
#include "controls/lookandfeel/clExtendedStylePainters.h"

#include "platform/rtl/Collation.h"
#include "platform/rtl/Listeners.h"

#include <algorithm>
#include <utility>

namespace controls {

namespace {
TclExtendedStylePainters* registry = nullptr;

// Converts to the shared virtual base so that two pointers to one object compare equal. The
// conversion reads the object, so a listed listener must still be alive whenever the list is
// searched.
classes::IInterface* Identity(IclStylePaintersListener* listener)
{
    return listener;
}
}  // namespace

// The cast reads data_ because the parameter has been moved from by then; it gives null when the
// information is absent or not deferred.
TclExtendedStylePainterInfo::TclExtendedStylePainterInfo(std::string name, std::unique_ptr<classes::TObject> data,
                                                         TclCustomLookAndFeelPainterClass painter)
    : name_(std::move(name)), data_(std::move(data)), painter_(painter),
      deferred_(dynamic_cast<IclDeferredPainterData*>(data_.get()))
{
}

classes::TObject* TclExtendedStylePainterInfo::PainterData() const
{
    // Cleared before MakeReady runs, so a nested call, or one after an error, gets the object as
    // it stands instead of starting again.
    if (deferred_)
        std::exchange(deferred_, nullptr)->MakeReady();
    return data_.get();
}

bool TclExtendedStylePainters::RegisterStylePainter(std::string_view name, TclCustomLookAndFeelPainterClass painter,
                                                    std::unique_ptr<classes::TObject>& data)
{
    if (IndexOfName(name) >= 0)
        return false;
    Add(new TclExtendedStylePainterInfo(std::string(name), std::move(data), painter));
    Sort([](void* a, void* b) {
        return rtl::AnsiCompareStr(static_cast<TclExtendedStylePainterInfo*>(a)->Name(),
                                   static_cast<TclExtendedStylePainterInfo*>(b)->Name());
    });
    TellListeners(painter);
    return true;
}

bool TclExtendedStylePainters::UnregisterStylePainter(std::string_view name)
{
    const int index = IndexOfName(name);
    if (index < 0)
        return false;
    // Holds the entry past Delete so that its painter can still be read; it is freed on return,
    // once the listeners have been told.
    std::unique_ptr<TclExtendedStylePainterInfo> entry(Painters(index));
    Delete(index);
    TellListeners(entry->Painter());
    return true;
}

bool TclExtendedStylePainters::PainterOfName(std::string_view name, TclCustomLookAndFeelPainterClass& painter) const
{
    const int index = IndexOfName(name);
    if (index < 0)
        return false;
    painter = Painters(index)->Painter();
    return true;
}

bool TclExtendedStylePainters::FindPainterData(TclCustomLookAndFeelPainterClass painter, classes::TObject*& data) const
{
    data = nullptr;
    for (int i = 0; i < Count(); ++i)
        if (Painters(i)->Painter() == painter) {
            data = Painters(i)->PainterData();
            return true;
        }
    return false;
}

void TclExtendedStylePainters::AddPaintersListener(IclStylePaintersListener* listener)
{
    const auto same = [listener](IclStylePaintersListener* l) { return Identity(l) == Identity(listener); };
    if (listener && std::none_of(listeners_.begin(), listeners_.end(), same))
        listeners_.push_back(listener);
}

void TclExtendedStylePainters::RemovePaintersListener(IclStylePaintersListener* listener)
{
    std::erase_if(listeners_, [listener](IclStylePaintersListener* l) { return Identity(l) == Identity(listener); });
}

int TclExtendedStylePainters::IndexOfName(std::string_view name) const
{
    if (name.empty())
        return -1;
    // A binary search would not do: the list is sorted case-sensitively, but the match ignores
    // case.
    for (int i = 0; i < Count(); ++i)
        if (rtl::SameText(Painters(i)->Name(), name))
            return i;
    return -1;
}

void TclExtendedStylePainters::TellListeners(TclCustomLookAndFeelPainterClass painter)
{
    rtl::TellListeners(listeners_, true, [painter](IclStylePaintersListener* listener) {
        listener->PaintersChanged(painter);
    });
}

TclExtendedStylePainters* clGetStylePainterRegistry()
{
    return registry;
}

namespace detail {
void CreateStylePainterRegistry()
{
    // The entries and listeners of an earlier registry go with it; the new one starts empty.
    delete registry;
    registry = new TclExtendedStylePainters;
}

void FreeStylePainterRegistry()
{
    delete registry;
    registry = nullptr;
}
}  // namespace detail

}  // namespace controls
