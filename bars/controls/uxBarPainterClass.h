#pragma once
// What makes a painter class a class reference: one const prototype of the class, its class information
// and its virtual constructor. UXBAR_PAINTER_CLASS defines the three for a painter made with nothing but
// its class; UXBAR_PAINTER_CLASS_INFO the first two, for a painter whose constructor does more.

#include "bars/controls/uxBarPainter.h"

#include "platform/classes/ClassRegistry.h"

#include <memory>

namespace bars::detail {

template <class Painter>
TuxBarPainterClass PrototypeOf()
{
    static const Painter prototype;
    return &prototype;
}

}  // namespace bars::detail

#define UXBAR_PAINTER_CLASS_INFO(Name, Parent)                                                              \
    TuxBarPainterClass Name::Class() { return detail::PrototypeOf<Name>(); }                              \
    const classes::TClassInfo& Name::StaticClass()                                                        \
    {                                                                                                     \
        static const classes::TClassInfo info(#Name, Parent);                                            \
        return info;                                                                                      \
    }
#define UXBAR_PAINTER_CLASS(Name, Parent)                                                                   \
    UXBAR_PAINTER_CLASS_INFO(Name, Parent)                                                                \
    std::unique_ptr<TuxBarPainter> Name::Create(controls::TclCustomLookAndFeelPainterClass) const        \
    {                                                                                                     \
        return std::make_unique<Name>();                                                                  \
    }
