/*
 * Publishes the properties of a display format and of a conditional highlight, and copies their
 * values between objects. Both Assign methods read fields only from a source of their own type and
 * leave the rest to the base class. A highlight keeps one font object for life and changes its
 * contents.
 */
#include "report/model/views/rptDisplayFormat.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/graphics/Font.h"

namespace report {

const classes::TTypeInfo& FormatKindType()
{
    // The names follow the order of TrptFormatKind.
    static const classes::TTypeInfo type =
        classes::EnumType("TrptFormatKind", {"fkText", "fkNumeric", "fkDateTime", "fkBoolean"});
    return type;
}

const classes::TClassInfo& TrptFormat::StaticClass()
{
    using F = TrptFormat;
    static const classes::TClassInfo info("TrptFormat", &classes::TPersistent::StaticClass(), [](classes::TClassInfo& c) {
        // The default given for Kind equals its initial value in the class; keep the two in step.
        classes::ClassBuilder<F>(c)
            .Property("DecimalSeparator", &F::DecimalSeparator)
            .Property("FormatStr", &F::FormatStr)
            .Property("Kind", FormatKindType(), &F::Kind).Default(fkText)
            .Property("ThousandSeparator", &F::ThousandSeparator);
    });
    return info;
}

void TrptFormat::Assign(const classes::TPersistent* source)
{
    const auto* format = dynamic_cast<const TrptFormat*>(source);
    // A null source fails the cast as well and takes this way.
    if (!format)
        return classes::TPersistent::Assign(source);
    DecimalSeparator = format->DecimalSeparator;
    ThousandSeparator = format->ThousandSeparator;
    FormatStr = format->FormatStr;
    Kind = format->Kind;
}

TrptHighlight::TrptHighlight() : font_(std::make_unique<gui::TFont>())
{
    font_->SetName("Arial");
    font_->SetSize(10);
    font_->SetColor(gui::clRed);
}

// Defined here, where TFont is a complete type; the header only declares it, and unique_ptr needs
// the whole type to delete the font.
TrptHighlight::~TrptHighlight() = default;

const classes::TClassInfo& TrptHighlight::StaticClass()
{
    using H = TrptHighlight;
    static const classes::TClassInfo info("TrptHighlight", &classes::TPersistent::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<H>(c)
            .Property("Active", &H::Active).Default(0)
            .Property("Font", &H::Font, &H::SetFont)
            .Property("Color", gui::ColorType(), &H::Color).Default(gui::clNone)
            .Property("Condition", &H::Condition);
    });
    return info;
}

void TrptHighlight::SetFont(gui::TFont* font)
{
    // The argument stays the caller's, and pointers from Font() stay valid.
    font_->Assign(font);
}

void TrptHighlight::Assign(const classes::TPersistent* source)
{
    const auto* highlight = dynamic_cast<const TrptHighlight*>(source);
    if (!highlight)
        return classes::TPersistent::Assign(source);
    font_->Assign(highlight->font_.get());
    Color = highlight->Color;
    Condition = highlight->Condition;
}

}  // namespace report
