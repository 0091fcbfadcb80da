#include "bars/model/drawing/uxBarPainterStyles.h"

#include <cstddef>

namespace bars {
namespace {

// The painter classes of the styles and of the skin style, as the style painters' start-up set them.
struct PainterClasses {
    TuxBarPainterClass styles[std::size_t(TuxBarPainterStyle::XP) + 1] = {};
    TuxBarPainterClass skin = nullptr;
};

PainterClasses painterClasses;

}  // namespace

TuxBarPainterClass uxBarStylePainterClass(TuxBarPainterStyle style)
{
    return painterClasses.styles[std::size_t(style)];
}

void uxBarSetStylePainterClass(TuxBarPainterStyle style, TuxBarPainterClass painterClass)
{
    painterClasses.styles[std::size_t(style)] = painterClass;
}

TuxBarPainterClass uxBarSkinPainterClass()
{
    return painterClasses.skin ? painterClasses.skin : uxBarStylePainterClass(TuxBarPainterStyle::Standard);
}

void uxBarSetSkinPainterClass(TuxBarPainterClass painterClass) { painterClasses.skin = painterClass; }

}  // namespace bars
