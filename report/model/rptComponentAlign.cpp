// The alignment of a report object's child views within it: beside their neighbours left or right, across
// the width between them, centred, at the bottom or over the whole object.

#include "report/model/rptComponent.h"

#include "platform/classes/ClassCast.h"
#include "report/model/views/rptView.h"

#include <algorithm>
#include <vector>

namespace report {

void TrptComponent::ApplyChildAlign()
{
    std::vector<TrptView*> sorted;
    for (TrptComponent* child : objects_)
        if (auto* view = classes::ClassCast<TrptView>(child))
            sorted.push_back(view);
    // By Left as a number; views with the same Left keep their order.
    std::stable_sort(sorted.begin(), sorted.end(), [](TrptView* a, TrptView* b) { return a->Left() < b->Left(); });
    const int count = int(sorted.size());
    for (int i = 0; i < count; ++i)
        if (sorted[std::size_t(i)]->Align() == baLeft || sorted[std::size_t(i)]->Align() == baWidth)
            AlignBeside(sorted, sorted[std::size_t(i)], i, +1);
    for (int i = count - 1; i >= 0; --i)
        if (sorted[std::size_t(i)]->Align() == baRight || sorted[std::size_t(i)]->Align() == baWidth)
            AlignBeside(sorted, sorted[std::size_t(i)], i, -1);
    for (TrptComponent* child : objects_) {
        auto* view = classes::ClassCast<TrptView>(child);
        if (!view)
            continue;
        switch (view->Align()) {
        case baCenter: view->SetLeft((width_ - view->Width()) / 2); break;
        case baBottom: view->SetTop(height_ - view->Height()); break;
        case baClient: view->SetBounds(0, 0, width_, height_); break;
        default: break;
        }
    }
}

// Places a view beside the nearest view it overlaps vertically: on the left side (step +1) or the right.
void TrptComponent::AlignBeside(const std::vector<TrptView*>& sorted, TrptView* view, int index, int step)
{
    const TrptAlign align = view->Align();
    TrptView* neighbour = nullptr;
    for (int j = index; j >= 0 && j < int(sorted.size()); j -= step) {
        TrptView* other = sorted[std::size_t(j)];
        if (other == view)
            continue;
        const bool overlaps = !(other->AbsTop() >= view->AbsTop() + view->Height() - 0.0001)
                           && !(view->AbsTop() >= other->AbsTop() + other->Height() - 0.0001);
        if (!overlaps)
            continue;
        if (align == baWidth
            && ((step == 1 && other->Left() > view->Left())
                || (step == -1 && view->Left() + view->Width() > other->Left() + other->Width())))
            continue;
        neighbour = other;
        break;
    }
    if (step == 1 && (align == baLeft || align == baWidth))
        view->SetLeft(neighbour ? neighbour->Left() + neighbour->Width() : 0);
    else if (align == baRight)
        view->SetLeft((neighbour ? neighbour->Left() : width_) - view->Width());
    else if (step == -1 && align == baWidth)
        view->SetWidth((neighbour ? neighbour->Left() : width_) - view->Left());
}

}  // namespace report
