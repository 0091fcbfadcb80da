#pragma once
// Objects for character printers: a page and objects whose positions and sizes snap to a grid of
// character cells (fr1CharX by fr1CharY), a fixed-pitch screen font, the printers' own font styles, and
// an object that carries a raw printer command. A report whose pages are TrptDMPPage is a dot-matrix
// report.

#include "report/model/rptReportPage.h"
#include "report/model/views/rptLineView.h"
#include "report/model/views/rptMemoView.h"

#include <cstdint>
#include <string>

namespace report {

enum TrptDMPFontStyle {
    fsxBold, fsxItalic, fsxUnderline, fsxSuperScript, fsxSubScript, fsxCondensed, fsxWide, fsx12cpi, fsx15cpi
};
using TrptDMPFontStyles = std::uint16_t;  // bit 1 << TrptDMPFontStyle
const classes::TTypeInfo& DMPFontStyleType();
const classes::TTypeInfo& DMPFontStylesType();

// "Courier New" 12 pt with the styles the screen can show (bold, italic, underline); the others are
// for the printer only. The font's owner hears nothing of the change.
void ResetDMPFont(gui::TFont& font, TrptDMPFontStyles styles);

class TrptDMPMemoView : public TrptCustomMemoView {
public:
    explicit TrptDMPMemoView(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TrptDMPFontStyles FontStyle() const { return fontStyle_; }
    // The object no longer follows its parent's font.
    void SetFontStyle(TrptDMPFontStyles value);
    bool TruncOutboundText = false;

    // Following the parent on a dot-matrix page takes the page's style too.
    void SetParentFont(bool value) override;
    void SetLeft(double value) override;
    void SetTop(double value) override;
    void SetWidth(double value) override;
    void SetHeight(double value) override;
    double CalcHeight() override;
    double CalcWidth() override;
    // The frame runs through the middle of the cells around the text: half a cell beyond each side.
    void DrawFrame() override;
    std::string GetTypeName() const override;
    std::string DiffToXML(const TrptComponent& original) const override;

private:
    void ResetFont();
    bool IsFontStyleStored() const { return !ParentFont(); }

    TrptDMPFontStyles fontStyle_ = 0;
};

class TrptDMPLineView : public TrptCustomLineView {
public:
    explicit TrptDMPLineView(classes::TComponent* owner) : TrptCustomLineView(owner) {}

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TrptDMPFontStyles FontStyle() const { return fontStyle_; }
    void SetFontStyle(TrptDMPFontStyles value);

    void SetParentFont(bool value) override;
    // Lines run through the middle of the cells.
    void SetLeft(double value) override;
    void SetTop(double value) override;
    void SetWidth(double value) override;
    std::string GetTypeName() const override;
    std::string DiffToXML(const TrptComponent& original) const override;

private:
    bool IsFontStyleStored() const { return !ParentFont(); }

    TrptDMPFontStyles fontStyle_ = 0;
};

class TrptDMPCommand : public TrptView {
public:
    explicit TrptDMPCommand(classes::TComponent* owner) : TrptView(owner) {}

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Sent to the printer as it is.
    std::string Command;

    void SetLeft(double value) override;
    void SetTop(double value) override;
    std::string GetTypeName() const override;
    std::string DiffToXML(const TrptComponent& original) const override;
};

class TrptDMPPage : public TrptReportPage {
public:
    explicit TrptDMPPage(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    TrptDMPFontStyles FontStyle() const { return fontStyle_; }
    // The page's font takes the style, and so does every object of the page that follows its parent's.
    void SetFontStyle(TrptDMPFontStyles value);

    // The report page's defaults with margins of one character and one line, on whole characters and
    // lines of the paper (rounded down).
    void SetDefaults() override;
    // The paper rounded to whole characters and lines.
    void SetPaperSize(std::int32_t value) override;
    void SetPaperWidth(double value) override;
    void SetPaperHeight(double value) override;

private:
    void RoundPaperToCells();

    TrptDMPFontStyles fontStyle_ = 0;
};

namespace detail {
// TrptDMPPage for stored reports and the three objects in the object registry; finalize removes them.
void InitializeDMPClasses();
void FinalizeDMPClasses();
}  // namespace detail

}  // namespace report
