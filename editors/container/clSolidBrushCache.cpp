/*
 * Looks up a solid brush by colour and keeps up to a fixed number of them, counting how often each
 * is asked for again. Colours, brushes and counts lie in three parallel vectors sorted by colour
 * as an unsigned number, so an index means the same entry in all three and every insertion or
 * removal must touch all of them. A full cache evicts an entry into the retired list, which a
 * message to the cache's own window empties later. A palette change drops everything at once.
 */
#include "editors/container/clSolidBrushCache.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemInfo.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/ObjectInstance.h"
#include "platform/win/Window.h"

#include <algorithm>
#include <array>

namespace editors {

namespace {

// Posted to the cache's window at the first retirement of a batch.
constexpr win::UINT CM_DELETERETIRED = win::WM_USER + 1;

constexpr int SystemBrushCount = 31;
constexpr std::uint32_t SystemColorBase = 0xFF000000u;

// Filled when the library starts and emptied when it ends; the brushes are the system's.
struct SystemBrushes {
    // While this is false, GetBrush treats a system colour like any other: it makes a brush and
    // caches it.
    bool filled = false;
    std::array<win::HBRUSH, SystemBrushCount> brushes{};
};
SystemBrushes systemBrushes;
std::unique_ptr<TclSolidBrushCache> sharedCache;

}  // namespace

TclSolidBrushCache::TclSolidBrushCache(int capacity)
    : capacity_(std::max(capacity, 1)),
      notifier_(std::make_unique<controls::TclSystemPaletteChangedNotifier>())
{
    colors_.reserve(size_t(capacity_));
    brushes_.reserve(size_t(capacity_));
    useCounts_.reserve(size_t(capacity_));
    notifier_->OnPaletteNotify = rtl::Method<void()>::Of<&TclSolidBrushCache::HandlePaletteChange>(this);
}

TclSolidBrushCache::~TclSolidBrushCache()
{
    // The notifier goes first, so no palette change can reach a cache that is being torn down.
    notifier_.reset();
    ReleaseAll();
    if (window_)
        win::DeallocateHWnd(window_);
}

win::HBRUSH TclSolidBrushCache::GetBrush(gui::TColor color)
{
    const std::uint32_t key = std::uint32_t(color);
    // The low byte is the index in the table: 0xFF00000F gives slot 15, and 0xFF00001F, one past
    // the last slot, falls through to the cache.
    if (systemBrushes.filled && key >= SystemColorBase && key < SystemColorBase + SystemBrushCount)
        return systemBrushes.brushes[key & 0xFF];
    const auto begin = colors_.begin();
    const auto end = begin + count_;
    // The position is either the entry itself or the place where the new colour must go to keep
    // the order.
    int position = int(std::lower_bound(begin, end, key, [](gui::TColor a, std::uint32_t b) { return std::uint32_t(a) < b; }) - begin);
    if (position < count_ && std::uint32_t(colors_[size_t(position)]) == key) {
        ++useCounts_[size_t(position)];
        return brushes_[size_t(position)];
    }
    if (count_ == capacity_) {
        // The least used brush goes, the lowest colour among equals.
        const int victim = int(std::min_element(useCounts_.begin(), useCounts_.begin() + count_) - useCounts_.begin());
        Retire(brushes_[size_t(victim)]);
        colors_.erase(colors_.begin() + victim);
        brushes_.erase(brushes_.begin() + victim);
        useCounts_.erase(useCounts_.begin() + victim);
        --count_;
        // Removing an entry below the insertion point moves that point down. With 10, 20, 30 in a
        // full cache and 25 asked for, the position is 2; if 10 goes, it becomes 1, between 20 and
        // 30.
        if (victim < position)
            --position;
    }
    const win::HBRUSH brush = win::CreateSolidBrush(gui::ColorToRGB(color));
    colors_.insert(colors_.begin() + position, color);
    brushes_.insert(brushes_.begin() + position, brush);
    // The count covers repeated requests only, so a colour asked for once is among the first to be
    // evicted.
    useCounts_.insert(useCounts_.begin() + position, 0);
    ++count_;
    return brush;
}

void TclSolidBrushCache::ReleaseAll()
{
    // These brushes are deleted at once and not retired, so a handle fetched earlier must be
    // fetched again.
    for (win::HBRUSH brush : brushes_)
        win::DeleteObject(brush);
    colors_.clear();
    brushes_.clear();
    useCounts_.clear();
    count_ = 0;
    DeleteRetired();
}

void TclSolidBrushCache::HandlePaletteChange()
{
    ReleaseAll();
}

void TclSolidBrushCache::Retire(win::HBRUSH brush)
{
    retired_.push_back(brush);
    if (releasePosted_)
        return;
    if (!window_)
        window_ = win::AllocateHWnd([this](win::TMessage& message) { WndProc(message); });
    // One message serves the whole batch: brushes retired before it arrives just join the list. If
    // it can't be posted, nothing would empty the list later, so that is done here.
    releasePosted_ = win::PostMessage(window_, CM_DELETERETIRED, 0, 0) != 0;
    if (!releasePosted_)
        DeleteRetired();
}

void TclSolidBrushCache::WndProc(win::TMessage& message)
{
    if (message.Msg == CM_DELETERETIRED) {
        DeleteRetired();
        message.Result = 0;
        return;
    }
    message.Result = win::DefWindowProc(window_, message.Msg, message.WParam, message.LParam);
}

void TclSolidBrushCache::DeleteRetired()
{
    for (win::HBRUSH brush : retired_)
        win::DeleteObject(brush);
    retired_.clear();
    releasePosted_ = false;
}

TclSolidBrushCache& clSharedSolidBrushCache()
{
    if (!sharedCache)
        sharedCache = std::make_unique<TclSolidBrushCache>(clSharedBrushCacheCapacity);
    return *sharedCache;
}

win::HBRUSH clGetSolidBrush(gui::TColor color)
{
    return clSharedSolidBrushCache().GetBrush(color);
}

win::HBRUSH clGetSolidBrush(gui::TCanvas*, gui::TColor color)
{
    return clGetSolidBrush(color);
}

win::HBRUSH clGetSolidBrush(controls::TclCanvas*, gui::TColor color)
{
    return clGetSolidBrush(color);
}

namespace detail {

void InitializeSolidBrushCache()
{
    for (int i = 0; i < SystemBrushCount; ++i)
        systemBrushes.brushes[size_t(i)] = win::GetSysColorBrush(i);
    systemBrushes.filled = true;
    clSharedSolidBrushCache();
}

void FinalizeSolidBrushCache()
{
    sharedCache.reset();
    systemBrushes = SystemBrushes();
}

}  // namespace detail

}  // namespace editors
