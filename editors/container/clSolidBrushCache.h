#pragma once
// Solid brushes by colour, shared by every editor: painting makes a brush only the first time a colour
// is used. System colours are answered with the system's own brushes, which are never made or deleted
// here. The handles belong to the cache; a user never deletes one.

#include "controls/lookandfeel/clLookAndFeels.h"

#include "platform/gui/graphics/Colors.h"
#include "platform/wintypes/Messages.h"
#include "platform/wintypes/Types.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace gui {
class TCanvas;
}

namespace controls {
class TclCanvas;
}

namespace editors {

class TclSolidBrushCache {
public:
    explicit TclSolidBrushCache(int capacity);
    virtual ~TclSolidBrushCache();
    TclSolidBrushCache(const TclSolidBrushCache&) = delete;
    TclSolidBrushCache& operator=(const TclSolidBrushCache&) = delete;

    win::HBRUSH GetBrush(gui::TColor color);
    // Deletes every brush, the retired ones too.
    void ReleaseAll();

    int Count() const { return count_; }
    gui::TColor Color(int index) const { return colors_[size_t(index)]; }
    win::HBRUSH Brush(int index) const { return brushes_[size_t(index)]; }
    std::uint32_t UseCount(int index) const { return useCounts_[size_t(index)]; }

protected:
    virtual void HandlePaletteChange();

private:
    void Retire(win::HBRUSH brush);
    void WndProc(win::TMessage& message);
    void DeleteRetired();

    int capacity_;
    int count_ = 0;
    std::vector<gui::TColor> colors_;
    std::vector<win::HBRUSH> brushes_;
    std::vector<std::uint32_t> useCounts_;
    std::unique_ptr<controls::TclSystemPaletteChangedNotifier> notifier_;
    // An evicted brush may still be in a painter's hands: it is deleted when the message posted at its
    // retirement comes back, once the painting that asked for it is over.
    std::vector<win::HBRUSH> retired_;
    win::HWND window_{};
    bool releasePosted_ = false;
};

inline constexpr int clSharedBrushCacheCapacity = 128;

// The shared cache's brush for a colour; the canvas overloads ignore their canvas.
win::HBRUSH clGetSolidBrush(gui::TColor color);
win::HBRUSH clGetSolidBrush(gui::TCanvas* canvas, gui::TColor color);
win::HBRUSH clGetSolidBrush(controls::TclCanvas* canvas, gui::TColor color);
// The shared cache: made when the library starts, or on first use.
TclSolidBrushCache& clSharedSolidBrushCache();

namespace detail {
void InitializeSolidBrushCache();
void FinalizeSolidBrushCache();
}  // namespace detail

}  // namespace editors
