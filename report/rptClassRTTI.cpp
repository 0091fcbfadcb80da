/*
 * Makes the report library's classes, constants, enumerations and global functions known to a
 * script and carries the script's calls over to the C++ objects. The TFunctions constructor
 * registers the declarations, while the tables behind Calls, Reads and Writes hold the lambdas
 * that do the work, found by class name and upper-case member name; the two sides meet by name
 * alone. Clearing, loading or showing report objects first passes RefuseWhileRunning, and so does
 * the check before a free. Lists of child objects are kept by the module and refilled at each
 * read. InitializeClassRTTI registers the factory that makes a TFunctions for a script.
 */
#include "report/rptClassRTTI.h"

#include "platform/gui/graphics/JpegImage.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Dates.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Streams.h"
#include "report/engine/rptEngine.h"
#include "report/model/datasets/rptCustomDBDataSet.h"
#include "report/model/datasets/rptDataSet.h"
#include "report/model/datasets/rptDialogComponent.h"
#include "report/model/datasets/rptUserDataSet.h"
#include "report/model/printers/rptPrintOptions.h"
#include "report/model/rptBand.h"
#include "report/model/rptComponent.h"
#include "report/model/rptCustomEngine.h"
#include "report/model/rptCustomOutline.h"
#include "report/model/rptDataBand.h"
#include "report/model/rptEngineOptions.h"
#include "report/model/rptPage.h"
#include "report/model/rptPreviewOptions.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportOptions.h"
#include "report/model/rptReportPage.h"
#include "report/model/rptStyles.h"
#include "report/model/rptVariables.h"
#include "report/model/views/rptDMPClass.h"
#include "report/model/views/rptDisplayFormat.h"
#include "report/model/views/rptFrame.h"
#include "report/model/views/rptLineView.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/views/rptPictureView.h"
#include "report/model/views/rptShapeView.h"
#include "report/model/views/rptStretcheable.h"
#include "report/model/views/rptSubreport.h"
#include "report/model/views/rptView.h"
#include "report/pages/rptOutline.h"
#include "report/preview/rptDialogControl.h"
#include "report/preview/rptDialogPage.h"
#include "report/script/Bindings.h"
#include "report/script/sc_ihostclasses.h"
#include "report/script/sc_imembers.h"
#include "report/script/sc_iobjects.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <unordered_map>

namespace report {

namespace {

using namespace script::bindings;
using script::TscInstance;

// --- the vocabulary ---

struct FloatConst {
    const char* name;
    double value;
};

const FloatConst UnitConsts[] = {{"fr01cm", 3.77953}, {"fr1cm", 37.7953}, {"fr01in", 9.6},
                                 {"fr1in", 96},       {"fr1CharX", 9.6},   {"fr1CharY", 17}};

const ConstEntry IntegerConsts[] = {
    {"clTransparent", 0x1FFFFFFF}, {"crHand", 150}, {"crZoom", 151}, {"crFormat", 152}};

// The library's ordinals; TrptAlign stops before baClient, TrptFrameStyle before fsAltDot and fsSquare.
const EnumEntry Enums[] = {
    {"TrptStretchMode", "smDontStretch, smActualHeight, smMaxHeight"},
    {"TrptShiftMode", "smDontShift, smAlways, smWhenOverlapped"},
    {"TrptDuplexMode", "dmNone, dmVertical, dmHorizontal, dmSimplex"},
    {"TrptAlign", "baNone, baLeft, baRight, baCenter, baWidth, baBottom"},
    {"TrptFrameStyle", "fsSolid, fsDash, fsDot, fsDashDot, fsDashDotDot, fsDouble"},
    {"TrptHAlign", "haLeft, haRight, haCenter, haBlock"},
    {"TrptVAlign", "vaTop, vaBottom, vaCenter"},
    {"TrptShapeKind", "skRectangle, skRoundRectangle, skEllipse, skTriangle, skDiamond, skDiagonal1, skDiagonal2"},
    {"TrptZoomMode", "zmDefault, zmWholePage, zmPageWidth, zmManyPages"},
    {"TrptPrintPages", "ppAll, ppOdd, ppEven"},
    {"TrptRangeBegin", "rbFirst, rbCurrent"},
    {"TrptRangeEnd", "reLast, reCurrent, reCount"},
    {"TrptFieldType", "fftNumeric, fftString, fftBoolean"},
    {"TrptFormatKind", "fkText, fkNumeric, fkDateTime, fkBoolean"},
};

// As with the enumerations, the text gives names without values, so their order counts: a new name
// belongs at the place it has in the library's type, not simply at the end.
const EnumEntry Sets[] = {
    {"TrptFrameTypes", "ftLeft, ftRight, ftTop, ftBottom"},
    {"TrptRestrictions", "rfDontModify, rfDontSize, rfDontMove, rfDontDelete"},
    {"TrptPreviewButtons", "pbPrint, pbLoad, pbSave, pbExport, pbZoom, pbFind, pbTree, pbPageSetup, pbRefresh, "
                           "pbTools, pbEdit, pbNavigator, pbExportQuick"},
    {"TrptDMPFontStyles", "fsxBold, fsxItalic, fsxUnderline, fsxSuperScript, fsxSubScript, fsxCondensed, fsxWide, "
                          "fsx12cpi, fsx15cpi"},
};

// Registered only when the classes module has made TPersistent known.
const ClassEntry WideStrings = {
    &script::WideStringsClass,
    "TPersistent",
    {Constructor("constructor Create"), Method("function Add(const S: string): Integer"),
     Method("function AddObject(const S: string; AObject: TObject): Integer"), Method("procedure Clear"),
     Method("procedure Delete(Index: Integer)"), Method("function IndexOf(const S: string): Integer"),
     Method("procedure Insert(Index: Integer; const S: string)"), Method("procedure LoadFromFile(const FileName: string)"),
     Method("procedure LoadFromStream(Stream: TStream)"), Method("procedure SaveToFile(const FileName: string)"),
     Method("procedure SaveToStream(Stream: TStream)"), ReadProperty("Count", "Integer"), Property("Text", "string"),
     IndexProperty("Objects", "Integer", "TObject", true), DefaultProperty("Strings", "Integer", "string", true)}};

// Each entry gives a class, its ancestor in the script and the members declared at that level.
// TrptCustomMemoView, for example, declares CalcWidth itself, while CalcHeight stands at
// TrptStretcheable and TagStr at TrptView. The last argument of an indexed or default property
// tells whether it can be written: Variables has true and needs both a .GET and a .SET entry in
// Calls, DisplayText has false and needs .GET alone.
const ClassEntry ClassesWithMembers[] = {
    {&TrptDataSet::StaticClass,
     "TComponent",
     {Method("procedure Open"), Method("procedure Close"), Method("procedure First"), Method("procedure Next"),
      Method("procedure Prior"), Method("function Eof: Boolean"), Method("function FieldsCount: Integer"),
      Method("function HasField(const fName: String): Boolean"),
      Method("function IsBlobField(const fName: String): Boolean"), Method("function RecordCount: Integer"),
      Method("procedure GetFieldList(List: TStrings)"), ReadProperty("RecNo", "Integer"),
      IndexProperty("DisplayText", "String", "String", false), IndexProperty("DisplayWidth", "String", "Integer", false),
      IndexProperty("FieldType", "String", "TrptFieldType", false), IndexProperty("Value", "String", "Variant", false)}},
    {&TrptComponent::StaticClass,
     "TComponent",
     {Method("procedure Clear"), Method("function FindObject(s: String): TrptComponent"),
      Method("procedure LoadFromStream(Stream: TStream)"),
      Method("procedure SaveToStream(Stream: TStream; SaveChildren: Boolean = True)"),
      Method("procedure SetBounds(ALeft, ATop, AWidth, AHeight: Extended)"), ReadProperty("Objects", "TList"),
      ReadProperty("AllObjects", "TList"), Property("Parent", "TrptComponent"), ReadProperty("Page", "TrptPage"),
      ReadProperty("AbsLeft", "Extended"), ReadProperty("AbsTop", "Extended")}},
    {&TrptDialogControl::StaticClass, "TrptReportComponent", {Method("procedure SetFocus")}},
    {&TrptView::StaticClass, "TrptReportComponent", {Property("TagStr", "String")}},
    {&TrptStretcheable::StaticClass, "TrptView", {Method("function CalcHeight: Extended")}},
    {&TrptCustomMemoView::StaticClass,
     "TrptStretcheable",
     {Method("function CalcWidth: Extended"), Property("Text", "String"), Property("Lines", "TWideStrings"),
      ReadProperty("Value", "Variant")}},
    {&TrptPictureView::StaticClass, "TrptView", {Method("procedure LoadFromFile(filename: String)")}},
    {&TrptBand::StaticClass, "TrptReportComponent", {ReadProperty("Overflow", "Boolean")}},
    {&TrptDialogPage::StaticClass,
     "TrptPage",
     {Method("function ShowModal: Integer"), Property("ModalResult", "Integer")}},
    {&TrptEngineOptions::StaticClass, "TPersistent", {Property("DestroyForms", "Boolean")}},
    {&TrptVariables::StaticClass,
     "TCollection",
     {Constructor("constructor Create"), DefaultProperty("Variables", "String", "Variant", true)}},
    {&TrptStyles::StaticClass,
     "TCollection",
     {Constructor("constructor Create(AReport: TrptReport)"), Method("function Add: TrptStyleItem"),
      Method("function Find(const Name: String): TrptStyleItem"), Method("procedure Apply"),
      Method("procedure GetList(List: TStrings)"), Method("procedure LoadFromFile(const FileName: String)"),
      Method("procedure LoadFromStream(Stream: TStream)"), Method("procedure SaveToFile(const FileName: String)"),
      Method("procedure SaveToStream(Stream: TStream)"), DefaultProperty("Items", "Integer", "TrptStyleItem", false)}},
    {&TrptArray::StaticClass,
     "TCollection",
     {Constructor("constructor Create"), DefaultProperty("Variables", "Variant", "Variant", true)}},
    {&TrptReport::StaticClass,
     "TrptComponent",
     {Method("function Calc(const Expr: String): Variant"),
      Method("function GetDataset(const Alias: String): TrptDataset"),
      Method("function LoadFromFile(const FileName: String): Boolean"),
      Method("procedure SaveToFile(const FileName: String)"), Method("procedure ShowReport"),
      Property("Terminated", "Boolean"), ReadProperty("Variables", "TrptVariables"), ReadProperty("Styles", "TrptStyles")}},
    {&TrptCustomEngine::StaticClass,
     "TPersistent",
     {Method("procedure AddAnchor(const Text: String)"), Method("procedure NewPage"), Method("procedure NewColumn"),
      Method("procedure ShowBand(Band: TrptBand)"), Method("procedure StopReport"), Method("function FreeSpace: Extended"),
      Method("function GetAnchorPage(const Text: String): Integer")}},
    {&TrptCustomOutline::StaticClass,
     "TPersistent",
     {Method("procedure AddItem(const Text: String)"), Method("procedure LevelRoot"), Method("procedure LevelUp")}},
};

// An empty member list still puts the class name and its ancestor into the script's vocabulary.
// TrptMasterData, for example, leads through TrptDataBand to TrptBand, where Overflow is declared.
const ClassEntry ClassesWithoutMembers[] = {
    {&gui::TJPEGImage::StaticClass, "TGraphic", {}},
    {&TrptUserDataSet::StaticClass, "TrptDataSet", {}},
    {&TrptCustomDBDataSet::StaticClass, "TrptDataSet", {}},
    {&TrptReportComponent::StaticClass, "TrptComponent", {}},
    {&TrptDialogComponent::StaticClass, "TrptReportComponent", {}},
    {&TrptFrameLine::StaticClass, "TPersistent", {}},
    {&TrptFrame::StaticClass, "TPersistent", {}},
    {&TrptShapeView::StaticClass, "TrptView", {}},
    {&TrptHighlight::StaticClass, "TPersistent", {}},
    {&TrptFormat::StaticClass, "TPersistent", {}},
    {&TrptMemoView::StaticClass, "TrptCustomMemoView", {}},
    {&TrptSysMemoView::StaticClass, "TrptCustomMemoView", {}},
    {&TrptDMPMemoView::StaticClass, "TrptCustomMemoView", {}},
    {&TrptCustomLineView::StaticClass, "TrptStretcheable", {}},
    {&TrptLineView::StaticClass, "TrptCustomLineView", {}},
    {&TrptDMPLineView::StaticClass, "TrptCustomLineView", {}},
    {&TrptDMPCommand::StaticClass, "TrptView", {}},
    {&TrptSubreport::StaticClass, "TrptView", {}},
    {&TrptDataBand::StaticClass, "TrptBand", {}},
    {&TrptHeader::StaticClass, "TrptBand", {}},
    {&TrptFooter::StaticClass, "TrptBand", {}},
    {&TrptMasterData::StaticClass, "TrptDataBand", {}},
    {&TrptDetailData::StaticClass, "TrptDataBand", {}},
    {&TrptSubdetailData::StaticClass, "TrptDataBand", {}},
    {&TrptDataBand4::StaticClass, "TrptDataBand", {}},
    {&TrptDataBand5::StaticClass, "TrptDataBand", {}},
    {&TrptDataBand6::StaticClass, "TrptDataBand", {}},
    {&TrptPageHeader::StaticClass, "TrptBand", {}},
    {&TrptPageFooter::StaticClass, "TrptBand", {}},
    {&TrptColumnHeader::StaticClass, "TrptBand", {}},
    {&TrptColumnFooter::StaticClass, "TrptBand", {}},
    {&TrptGroupHeader::StaticClass, "TrptBand", {}},
    {&TrptGroupFooter::StaticClass, "TrptBand", {}},
    {&TrptReportTitle::StaticClass, "TrptBand", {}},
    {&TrptReportSummary::StaticClass, "TrptBand", {}},
    {&TrptChild::StaticClass, "TrptBand", {}},
    {&TrptOverlay::StaticClass, "TrptBand", {}},
    {&TrptPage::StaticClass, "TrptComponent", {}},
    {&TrptReportPage::StaticClass, "TrptPage", {}},
    {&TrptDMPPage::StaticClass, "TrptReportPage", {}},
    {&TrptDataPage::StaticClass, "TrptPage", {}},
    {&TrptPrintOptions::StaticClass, "TPersistent", {}},
    {&TrptPreviewOptions::StaticClass, "TPersistent", {}},
    {&TrptReportOptions::StaticClass, "TPersistent", {}},
    {&TrptVariable::StaticClass, "TCollectionItem", {}},
    {&TrptStyleItem::StaticClass, "TCollectionItem", {}},
    {&TrptEngine::StaticClass, "TrptCustomEngine", {}},
    {&TrptOutline::StaticClass, "TrptCustomOutline", {}},
};

// A function outside any class: its declaration in script syntax, default values included, and the
// category passed on to AddMethod. DayOf, MonthOf and YearOf have their code in Calls under an
// empty class name; the others have no entry there and rest on the report's own declarations.
struct GlobalFunction {
    const char* declaration;
    const char* category;
};

// IIF and the aggregates are named here for the vocabulary; a report declares its own when it prepares
// its script, and those are found first.
const GlobalFunction GlobalFunctions[] = {
    {"function DayOf(Date: TDateTime): Integer", "ctDate"},
    {"function MonthOf(Date: TDateTime): Integer", "ctDate"},
    {"function YearOf(Date: TDateTime): Integer", "ctDate"},
    {"function IIF(Expr: Boolean; TrueValue, FalseValue: Variant): Variant", "ctOther"},
    {"function SUM(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant", "ctAggregate"},
    {"function AVG(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant", "ctAggregate"},
    {"function MIN(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant", "ctAggregate"},
    {"function MAX(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant", "ctAggregate"},
    {"function COUNT(Band: Variant = 0; Flags: Integer = 0): Variant", "ctAggregate"},
};

// --- routines ---

rtl::Variant Object(classes::TObject* object)
{
    // Objects go to the script through the object table, which Held later asks whether an address
    // is known. A new member that returns an object should use this as well, or the table would
    // not learn of it.
    return script::RecordObject(object);
}

// True while the report prepares or its engine runs. A null report counts as not running, which
// lets callers pass the result of OwningReport untested, and a report without an engine is judged
// by its preparation alone.
bool Running(const TrptReport* report)
{
    return report && (report->Preparing() || (report->Engine() && report->Engine()->RunActive()));
}

// Freeing or reloading what a preparation, its engine and its script are using would pull their objects
// from under them: the main block runs before the engine starts, and the preparation goes on to the
// engine, the report's script and its saved copy afterwards. Outside a preparation, while its script runs
// (a dialog page's event), the report itself may not go or be reloaded, as the script lives in it, nor
// may a dialog page or control go or be cleared, as its window may be the one running the event. A data
// set of another owner is the running report's too when the report or one of its objects reads it: they
// watch it.
void RefuseWhileRunning(TrptComponent& component)
{
    // A report passed in stands for itself; for other components the owning report is asked, and
    // it may be null.
    auto* itself = dynamic_cast<TrptReport*>(&component);
    TrptReport* report = itself ? itself : component.OwningReport();
    const bool windowed = dynamic_cast<TrptDialogPage*>(&component) || dynamic_cast<TrptDialogControl*>(&component);
    // Two grounds for refusal. During a preparation or an engine run every component of the report
    // is refused. When just the script runs, the report, a dialog page and a dialog control are
    // refused, while a band or a memo passes.
    bool refused = Running(report) || (report && (itself || windowed) && report->ScriptRunning());
    // The watchers cover a component that belongs to another owner, such as a data set on a form.
    // Watchers that are no report components are skipped. Here only Running counts, so a script
    // that runs outside a preparation does not hold back a data set its report reads.
    for (classes::TComponent* watcher : component.FreeNotifies())
        if (auto* object = dynamic_cast<TrptComponent*>(watcher))
            refused = refused || Running(object->OwningReport());
    // The exception leaves before anything has changed, provided that callers make this call ahead
    // of their own first change.
    if (refused)
        throw rtl::Exception("Report is running");
}

// The day, month or year of a date, through its text as the pattern writes it.
rtl::Variant DatePart(const MemberCall& call, const char* pattern)
{
    // For the fifth of March "d" writes 5 and "m" writes 3, which StrToInt turns into the numbers
    // the script gets.
    return Int(rtl::StrToInt(rtl::FormatDateTime(pattern, call.Arg(0).ToDate())));
}

// Wide lines as files hold them: UTF-16 after its byte-order mark, otherwise text in the ANSI code page.
void ReadWideLines(rtl::TWideStringList& list, rtl::TStream& stream)
{
    // Counts from the current position, not from the start: a stream of 10 bytes standing at 4
    // gives 6. The lower bound of 0 covers a position past the end, where a negative size would
    // become a huge string length. Reading these bytes leaves the stream at its end.
    const std::int64_t size = std::max<std::int64_t>(0, stream.Size() - stream.Position());
    std::string bytes(std::size_t(size), '\0');
    stream.ReadBuffer(bytes.data(), size);
    // The size test comes first, so the two bytes are looked at only when they exist. Both sides
    // of each comparison are plain char, so the result does not depend on whether char is signed.
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
        std::u16string text;
        // Starts behind the mark and takes two bytes at a time, so a single byte left over at the
        // end is dropped.
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            text += char16_t(std::uint8_t(bytes[i]) | std::uint8_t(bytes[i + 1]) << 8);
        list.SetText(text);
    } else {
        // Streams with fewer than two bytes come here too; an empty one sets an empty text.
        list.SetText(rtl::AnsiToWide(bytes));
    }
}

// UTF-16 with its byte-order mark, so every character survives.
void WriteWideLines(const rtl::TWideStringList& list, rtl::TStream& stream)
{
    const std::u16string text = list.Text();
    // The literal ends at its terminating zero, so the string starts with exactly the two bytes
    // that ReadWideLines tests for.
    std::string bytes = "\xFF\xFE";
    // Writes the low byte first, the order ReadWideLines expects: 0x043A becomes 3A 04. A
    // character outside the 16-bit range is two units in the text and is written as four bytes, so
    // the pair stays together.
    for (char16_t unit : text) {
        bytes += char(unit & 0xFF);
        bytes += char(unit >> 8);
    }
    // The mark goes out even when the text is empty, which gives a stream of two bytes that reads
    // back as an empty text.
    stream.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
}

// An object a list holds, as a reference only while the object table knows it.
rtl::Variant Held(void* object)
{
    // A string list keeps bare addresses, which do not tell whether their object still exists. The
    // table is therefore asked before a reference is made, and an address it does not know reads
    // as Nothing.
    return object && script::IsRecorded(object) ? rtl::Variant::FromObject(object) : Nothing();
}

// The common part of Objects and AllObjects: fills the module's list for this component, records
// what is in it and returns the list itself. The flag all chooses between the direct children and
// the whole tree.
rtl::Variant Children(const MemberCall& call, bool all)
{
    TrptComponent& self = call.Self<TrptComponent>();
    // The cast holds because Reads, the table that calls this, is given to TableModule only by the
    // TFunctions constructor. A module of another type that used the table would break it.
    rtl::TList& list = static_cast<TFunctions&>(call.Module()).ObjectList(self, all);
    // Recording the entries makes them known to the object table before a script can take one out
    // of the list.
    for (int i = 0; i < list.Count(); ++i)
        script::RecordObject(static_cast<TrptComponent*>(list.Get(i)));
    // The script gets the list as a part of the component, not as an object it made. The module
    // keeps ownership and fills the same list again at the next read.
    return script::RecordPart(&list, script::ListClass(), &self);
}

// Methods, indexed properties and global functions.
const MemberTable& Calls()
{
    // An entry is found by class name and member name, the latter in upper case; indexed
    // properties add .GET or .SET, and global functions have an empty class name. Self gives the
    // object, Arg counts from 0, and Written is the value being assigned. The form "return call,
    // Nothing()" runs the call first and then returns no value. The table is built on first use
    // and shared by the modules, so a lambda must keep no state of its own.
    static const MemberTable table{
        // Data sets.
        {"TrptDataSet", "OPEN", [](const MemberCall& c) { return c.Self<TrptDataSet>().Open(), Nothing(); }},
        {"TrptDataSet", "CLOSE", [](const MemberCall& c) { return c.Self<TrptDataSet>().Close(), Nothing(); }},
        {"TrptDataSet", "FIRST", [](const MemberCall& c) { return c.Self<TrptDataSet>().First(), Nothing(); }},
        {"TrptDataSet", "NEXT", [](const MemberCall& c) { return c.Self<TrptDataSet>().Next(), Nothing(); }},
        {"TrptDataSet", "PRIOR", [](const MemberCall& c) { return c.Self<TrptDataSet>().Prior(), Nothing(); }},
        {"TrptDataSet", "EOF", [](const MemberCall& c) { return rtl::Variant(c.Self<TrptDataSet>().Eof()); }},
        {"TrptDataSet", "FIELDSCOUNT", [](const MemberCall& c) { return Int(c.Self<TrptDataSet>().FieldsCount()); }},
        {"TrptDataSet", "HASFIELD", [](const MemberCall& c) { return rtl::Variant(c.Self<TrptDataSet>().HasField(c.Text(0))); }},
        {"TrptDataSet", "ISBLOBFIELD",
         [](const MemberCall& c) { return rtl::Variant(c.Self<TrptDataSet>().IsBlobField(c.Text(0))); }},
        {"TrptDataSet", "RECORDCOUNT", [](const MemberCall& c) { return Int(c.Self<TrptDataSet>().RecordCount()); }},
        {"TrptDataSet", "DISPLAYTEXT.GET",
         [](const MemberCall& c) { return rtl::Variant(c.Self<TrptDataSet>().GetDisplayText(c.Text(0))); }},
        {"TrptDataSet", "DISPLAYWIDTH.GET",
         [](const MemberCall& c) { return Int(c.Self<TrptDataSet>().GetDisplayWidth(c.Text(0))); }},
        {"TrptDataSet", "FIELDTYPE.GET",
         [](const MemberCall& c) { return Int(int(c.Self<TrptDataSet>().GetFieldType(c.Text(0)))); }},
        {"TrptDataSet", "VALUE.GET", [](const MemberCall& c) { return c.Self<TrptDataSet>().GetValue(c.Text(0)); }},
        // Report objects.
        {"TrptComponent", "CLEAR",
         [](const MemberCall& c) {
             TrptComponent& self = c.Self<TrptComponent>();
             // Has to stand before Clear, as a refusal must leave the children in place.
             RefuseWhileRunning(self);
             self.Clear();
             return Nothing();
         }},
        {"TrptComponent", "FINDOBJECT",
         [](const MemberCall& c) { return Object(c.Self<TrptComponent>().FindObject(c.Text(0))); }},
        {"TrptComponent", "SETBOUNDS",
         [](const MemberCall& c) {
             // The four numbers follow the declaration: left, top, width, height.
             c.Self<TrptComponent>().SetBounds(c.Real(0), c.Real(1), c.Real(2), c.Real(3));
             return Nothing();
         }},
        {"TrptDialogControl", "SETFOCUS", [](const MemberCall& c) { return c.Self<TrptDialogControl>().SetFocus(), Nothing(); }},
        {"TrptStretcheable", "CALCHEIGHT",
         [](const MemberCall& c) { return rtl::Variant(c.Self<TrptStretcheable>().CalcHeight()); }},
        {"TrptCustomMemoView", "CALCWIDTH",
         [](const MemberCall& c) { return rtl::Variant(c.Self<TrptCustomMemoView>().CalcWidth()); }},
        {"TrptPictureView", "LOADFROMFILE",
         [](const MemberCall& c) { return c.Self<TrptPictureView>().LoadFromFile(c.Text(0)), Nothing(); }},
        {"TrptDialogPage", "SHOWMODAL", [](const MemberCall& c) { return Int(int(c.Self<TrptDialogPage>().ShowModal())); }},
        // Variables and styles.
        {"TrptVariables", "VARIABLES.GET",
         [](const MemberCall& c) { return c.Self<TrptVariables>().Variables(c.Text(0)); }},
        {"TrptVariables", "VARIABLES.SET",
         [](const MemberCall& c) { return c.Self<TrptVariables>().SetVariables(c.Text(0), c.Written()), Nothing(); }},
        {"TrptArray", "VARIABLES.GET", [](const MemberCall& c) { return c.Self<TrptArray>().Variables(c.Arg(0)); }},
        {"TrptArray", "VARIABLES.SET",
         [](const MemberCall& c) { return c.Self<TrptArray>().SetVariables(c.Arg(0), c.Written()), Nothing(); }},
        {"TrptStyles", "ADD", [](const MemberCall& c) { return Object(c.Self<TrptStyles>().Add()); }},
        {"TrptStyles", "FIND", [](const MemberCall& c) { return Object(c.Self<TrptStyles>().Find(c.Text(0))); }},
        {"TrptStyles", "APPLY", [](const MemberCall& c) { return c.Self<TrptStyles>().Apply(), Nothing(); }},
        {"TrptStyles", "LOADFROMFILE",
         [](const MemberCall& c) { return c.Self<TrptStyles>().LoadFromFile(c.Text(0)), Nothing(); }},
        {"TrptStyles", "SAVETOFILE", [](const MemberCall& c) { return c.Self<TrptStyles>().SaveToFile(c.Text(0)), Nothing(); }},
        {"TrptStyles", "ITEMS.GET", [](const MemberCall& c) { return Object(c.Self<TrptStyles>().Items(c.Arg(0).ToInteger())); }},
        // The report.
        {"TrptReport", "CALC", [](const MemberCall& c) { return c.Self<TrptReport>().Calc(c.Text(0)); }},
        {"TrptReport", "GETDATASET", [](const MemberCall& c) { return Object(c.Self<TrptReport>().GetDataset(c.Text(0))); }},
        {"TrptReport", "LOADFROMFILE",
         [](const MemberCall& c) {
             TrptReport& self = c.Self<TrptReport>();
             // Checked before the file is read, because loading replaces the objects a running
             // preparation still uses. The result of LoadFromFile goes back to the script.
             RefuseWhileRunning(self);
             return rtl::Variant(self.LoadFromFile(c.Text(0)));
         }},
        {"TrptReport", "SAVETOFILE", [](const MemberCall& c) { return c.Self<TrptReport>().SaveToFile(c.Text(0)), Nothing(); }},
        {"TrptReport", "SHOWREPORT",
         [](const MemberCall& c) {
             TrptReport& self = c.Self<TrptReport>();
             // Showing is held to the same rule as loading, so a report's script cannot show its
             // own report from inside the run that executes it.
             RefuseWhileRunning(self);
             self.ShowReport(true);
             return Nothing();
         }},
        // The engine and the outline.
        {"TrptCustomEngine", "ADDANCHOR",
         [](const MemberCall& c) { return c.Self<TrptCustomEngine>().AddAnchor(c.Text(0)), Nothing(); }},
        {"TrptCustomEngine", "NEWPAGE", [](const MemberCall& c) { return c.Self<TrptCustomEngine>().NewPage(), Nothing(); }},
        {"TrptCustomEngine", "NEWCOLUMN", [](const MemberCall& c) { return c.Self<TrptCustomEngine>().NewColumn(), Nothing(); }},
        {"TrptCustomEngine", "SHOWBAND",
         [](const MemberCall& c) {
             TrptCustomEngine& self = c.Self<TrptCustomEngine>();
             // Without a band there is no call to the engine, and the script goes on without an
             // error.
             if (TrptBand* band = c.ObjectArg<TrptBand>(0))
                 self.ShowBand(band);
             return Nothing();
         }},
        {"TrptCustomEngine", "STOPREPORT",
         [](const MemberCall& c) { return c.Self<TrptCustomEngine>().StopReport(), Nothing(); }},
        {"TrptCustomEngine", "FREESPACE",
         [](const MemberCall& c) { return rtl::Variant(c.Self<TrptCustomEngine>().FreeSpace()); }},
        {"TrptCustomEngine", "GETANCHORPAGE",
         [](const MemberCall& c) { return Int(c.Self<TrptCustomEngine>().GetAnchorPage(c.Text(0))); }},
        {"TrptCustomOutline", "ADDITEM",
         [](const MemberCall& c) {
             TrptCustomOutline& self = c.Self<TrptCustomOutline>();
             TrptCustomEngine* engine = self.Engine();
             // The script gives only the text; the position comes from the engine's CurY, rounded
             // to a whole number, so 120.4 is stored as 120. An outline without an engine takes 0.
             self.AddItem(c.Text(0), engine ? double(rtl::Round(engine->CurY())) : 0.0);
             return Nothing();
         }},
        {"TrptCustomOutline", "LEVELROOT", [](const MemberCall& c) { return c.Self<TrptCustomOutline>().LevelRoot(), Nothing(); }},
        {"TrptCustomOutline", "LEVELUP", [](const MemberCall& c) { return c.Self<TrptCustomOutline>().LevelUp(), Nothing(); }},
        // Members that take or give lists, string lists and streams.
        {"TrptDataSet", "GETFIELDLIST",
         [](const MemberCall& c) {
             // RequiredArg gives a reference, so there must be a list to fill. The names go
             // straight into the script's own list and nothing is returned.
             c.Self<TrptDataSet>().GetFieldList(c.RequiredArg<rtl::TStrings>(0));
             return Nothing();
         }},
        {"TrptComponent", "LOADFROMSTREAM",
         [](const MemberCall& c) {
             TrptComponent& self = c.Self<TrptComponent>();
             // The argument is resolved before the check and the load, so a call with an
             // unsuitable stream ends before the component is touched.
             rtl::TStream& stream = c.RequiredArg<rtl::TStream>(0);
             RefuseWhileRunning(self);
             self.LoadFromStream(stream);
             return Nothing();
         }},
        {"TrptComponent", "SAVETOSTREAM",
         [](const MemberCall& c) {
             // The declaration gives SaveChildren the default True, so the second argument is read
             // without asking whether the script wrote it. Saving is not put behind
             // RefuseWhileRunning as loading is.
             c.Self<TrptComponent>().SaveToStream(c.RequiredArg<rtl::TStream>(0), c.Arg(1).ToBoolean());
             return Nothing();
         }},
        {"TrptStyles", "GETLIST",
         [](const MemberCall& c) { return c.Self<TrptStyles>().GetList(c.RequiredArg<rtl::TStrings>(0)), Nothing(); }},
        {"TrptStyles", "LOADFROMSTREAM",
         [](const MemberCall& c) { return c.Self<TrptStyles>().LoadFromStream(c.RequiredArg<rtl::TStream>(0)), Nothing(); }},
        {"TrptStyles", "SAVETOSTREAM",
         [](const MemberCall& c) { return c.Self<TrptStyles>().SaveToStream(c.RequiredArg<rtl::TStream>(0)), Nothing(); }},
        // Constructors.
        {"TrptVariables", "CREATE",
         [](const MemberCall& c) { return Construct(c, [](const classes::TClassInfo&) { return script::RecordMadeObject(new TrptVariables()); }); }},
        {"TrptArray", "CREATE",
         [](const MemberCall& c) { return Construct(c, [](const classes::TClassInfo&) { return script::RecordMadeObject(new TrptArray()); }); }},
        {"TrptStyles", "CREATE",
         [](const MemberCall& c) {
             // This lambda captures the call because the report is taken from the constructor's
             // argument; the other Create lambdas need no argument and capture nothing.
             return Construct(c, [&c](const classes::TClassInfo&) { return script::RecordMadeObject(new TrptStyles(c.ObjectArg<TrptReport>(0))); });
         }},
        {"TWideStrings", "CREATE",
         [](const MemberCall& c) {
             return Construct(c, [](const classes::TClassInfo&) {
                 // The record is dereferenced at once, so the wide strings class must already have
                 // a host class record when a script calls Create.
                 const script::TscHostClass& record = *script::HostClassOf(script::WideStringsClass());
                 // The list comes from the record's own create function, and its class information
                 // is passed along with the pointer, where the other constructors pass the object
                 // alone.
                 return script::RecordMadeObject(record.create(), record.info);
             });
         }},
        {"TWideStrings", "ADD",
         [](const MemberCall& c) { return Int(c.Self<rtl::TWideStringList>().Add(c.Arg(0).ToWideString())); }},
        {"TWideStrings", "ADDOBJECT",
         [](const MemberCall& c) {
             // Only the address goes into the list, which records nothing about the object's
             // lifetime. Reading it back goes through Held for that reason.
             void* object = script::InstanceOf(c.Arg(1)).address;
             return Int(c.Self<rtl::TWideStringList>().AddObject(c.Arg(0).ToWideString(), object));
         }},
        {"TWideStrings", "CLEAR", [](const MemberCall& c) { return c.Self<rtl::TWideStringList>().Clear(), Nothing(); }},
        {"TWideStrings", "DELETE",
         [](const MemberCall& c) { return c.Self<rtl::TWideStringList>().Delete(c.Arg(0).ToInteger()), Nothing(); }},
        {"TWideStrings", "INDEXOF",
         [](const MemberCall& c) { return Int(c.Self<rtl::TWideStringList>().IndexOf(c.Arg(0).ToWideString())); }},
        {"TWideStrings", "INSERT",
         [](const MemberCall& c) {
             c.Self<rtl::TWideStringList>().Insert(c.Arg(0).ToInteger(), c.Arg(1).ToWideString());
             return Nothing();
         }},
        {"TWideStrings", "LOADFROMFILE",
         [](const MemberCall& c) {
             rtl::TWideStringList& self = c.Self<rtl::TWideStringList>();
             // Others may read the file meanwhile but not write it, so the size taken in
             // ReadWideLines stays true while it reads. The file closes when the lambda ends, also
             // when an exception leaves it.
             rtl::TFileStream file(c.Text(0), rtl::fmOpenRead | rtl::fmShareDenyWrite);
             ReadWideLines(self, file);
             return Nothing();
         }},
        {"TWideStrings", "LOADFROMSTREAM",
         [](const MemberCall& c) {
             // Takes everything from the stream's position to its end, so wide lines must be the
             // last thing stored in a stream that holds more.
             ReadWideLines(c.Self<rtl::TWideStringList>(), c.RequiredArg<rtl::TStream>(0));
             return Nothing();
         }},
        {"TWideStrings", "SAVETOFILE",
         [](const MemberCall& c) {
             // The list is fetched before the file is created, because fmCreate empties a file
             // that already exists.
             const rtl::TWideStringList& self = c.Self<rtl::TWideStringList>();
             rtl::TFileStream file(c.Text(0), rtl::fmCreate);
             WriteWideLines(self, file);
             return Nothing();
         }},
        {"TWideStrings", "SAVETOSTREAM",
         [](const MemberCall& c) {
             // Writes at the stream's current position, byte-order mark included, and does not
             // rewind: a script that wants to read the lines back must first set the position to
             // where they start.
             WriteWideLines(c.Self<rtl::TWideStringList>(), c.RequiredArg<rtl::TStream>(0));
             return Nothing();
         }},
        {"TWideStrings", "OBJECTS.GET",
         [](const MemberCall& c) { return Held(c.Self<rtl::TWideStringList>().Objects(c.Arg(0).ToInteger())); }},
        {"TWideStrings", "OBJECTS.SET",
         [](const MemberCall& c) {
             rtl::TWideStringList& self = c.Self<rtl::TWideStringList>();
             // As in AddObject, only the address is kept. The entry Objects gives back later is a
             // reference only if the object is still recorded then.
             self.SetObjects(c.Arg(0).ToInteger(), script::InstanceOf(c.Written()).address);
             return Nothing();
         }},
        {"TWideStrings", "STRINGS.GET",
         [](const MemberCall& c) { return rtl::Variant(c.Self<rtl::TWideStringList>().Strings(c.Arg(0).ToInteger())); }},
        {"TWideStrings", "STRINGS.SET",
         [](const MemberCall& c) {
             c.Self<rtl::TWideStringList>().SetStrings(c.Arg(0).ToInteger(), c.Written().ToWideString());
             return Nothing();
         }},
        // Global functions.
        {"", "DAYOF", [](const MemberCall& c) { return DatePart(c, "d"); }},
        {"", "MONTHOF", [](const MemberCall& c) { return DatePart(c, "m"); }},
        {"", "YEAROF", [](const MemberCall& c) { return DatePart(c, "yyyy"); }},
    };
    return table;
}

// Properties read without an index; those with an index stand in Calls under .GET. Most entries
// hand over a value or a recorded object, while Objects and AllObjects refill a list at each read
// and Lines gives access to the memo's own list.
const MemberTable& Reads()
{
    static const MemberTable table{
        {"TrptDataSet", "RECNO", [](const MemberCall& c) { return Int(c.Self<TrptDataSet>().RecNo); }},
        {"TrptComponent", "PARENT", [](const MemberCall& c) { return Object(c.Self<TrptComponent>().Parent()); }},
        {"TrptComponent", "PAGE", [](const MemberCall& c) { return Object(c.Self<TrptComponent>().Page()); }},
        {"TrptComponent", "ABSLEFT", [](const MemberCall& c) { return rtl::Variant(c.Self<TrptComponent>().AbsLeft()); }},
        {"TrptComponent", "ABSTOP", [](const MemberCall& c) { return rtl::Variant(c.Self<TrptComponent>().AbsTop()); }},
        {"TrptView", "TAGSTR", [](const MemberCall& c) { return rtl::Variant(c.Self<TrptView>().TagStr()); }},
        {"TrptCustomMemoView", "TEXT", [](const MemberCall& c) { return rtl::Variant(c.Self<TrptCustomMemoView>().Text()); }},
        {"TrptCustomMemoView", "VALUE", [](const MemberCall& c) { return c.Self<TrptCustomMemoView>().Value; }},
        {"TrptBand", "OVERFLOW", [](const MemberCall& c) { return rtl::Variant(c.Self<TrptBand>().Overflow); }},
        {"TrptDialogPage", "MODALRESULT", [](const MemberCall& c) { return Int(int(c.Self<TrptDialogPage>().ModalResult())); }},
        {"TrptEngineOptions", "DESTROYFORMS",
         [](const MemberCall& c) { return rtl::Variant(c.Self<TrptEngineOptions>().DestroyForms); }},
        {"TrptReport", "TERMINATED", [](const MemberCall& c) { return rtl::Variant(c.Self<TrptReport>().Terminated()); }},
        {"TrptReport", "VARIABLES", [](const MemberCall& c) { return Object(c.Self<TrptReport>().Variables()); }},
        {"TrptReport", "STYLES", [](const MemberCall& c) { return Object(c.Self<TrptReport>().Styles()); }},
        {"TrptComponent", "OBJECTS", [](const MemberCall& c) { return Children(c, false); }},
        {"TrptComponent", "ALLOBJECTS", [](const MemberCall& c) { return Children(c, true); }},
        {"TrptCustomMemoView", "LINES",
         [](const MemberCall& c) {
             TrptCustomMemoView& self = c.Self<TrptCustomMemoView>();
             rtl::TWideStringList* lines = self.Memo();
             // The script gets the memo's own list and no copy, so Lines.Add or Lines.Clear
             // changes the memo directly. Recording it as a part of self ties the list to the memo
             // that holds it.
             return script::RecordPart(lines, script::WideStringsClass(), &self);
         }},
        {"TWideStrings", "COUNT", [](const MemberCall& c) { return Int(c.Self<rtl::TWideStringList>().Count()); }},
        {"TWideStrings", "TEXT", [](const MemberCall& c) { return rtl::Variant(c.Self<rtl::TWideStringList>().Text()); }},
    };
    return table;
}

// Assignments to properties without an index. Each entry here has a partner in Reads; a property
// declared with ReadProperty, such as Page or RecNo, has none here.
const MemberTable& Writes()
{
    static const MemberTable table{
        {"TrptComponent", "PARENT",
         [](const MemberCall& c) {
             TrptComponent& self = c.Self<TrptComponent>();
             const TscInstance parent = script::InstanceOf(c.Written());
             auto* component = dynamic_cast<TrptComponent*>(parent.object);
             // Three cases: nil gives a null component and takes the object out of its parent, a
             // report component becomes the new parent, and an object of some other class is
             // rejected before SetParent runs. Testing the cast alone would reject nil as well.
             if (parent && !component)
                 MemberCall::InvalidObject();
             self.SetParent(component);
             return Nothing();
         }},
        {"TrptView", "TAGSTR",
         [](const MemberCall& c) { return c.Self<TrptView>().SetTagStr(rtl::VarToStr(c.Written())), Nothing(); }},
        {"TrptCustomMemoView", "TEXT",
         [](const MemberCall& c) {
             // The view points into a temporary string that lives until the end of this statement,
             // so it is valid during SetText and must not be kept beyond it.
             c.Self<TrptCustomMemoView>().SetText(std::u16string_view(c.Written().ToWideString()));
             return Nothing();
         }},
        {"TrptDialogPage", "MODALRESULT",
         [](const MemberCall& c) {
             c.Self<TrptDialogPage>().SetModalResult(gui::TModalResult(c.Written().ToInteger()));
             return Nothing();
         }},
        {"TrptEngineOptions", "DESTROYFORMS",
         [](const MemberCall& c) { return c.Self<TrptEngineOptions>().DestroyForms = c.Written().ToBoolean(), Nothing(); }},
        {"TrptReport", "TERMINATED",
         [](const MemberCall& c) { return c.Self<TrptReport>().SetTerminated(c.Written().ToBoolean()), Nothing(); }},
        {"TrptCustomMemoView", "LINES",
         [](const MemberCall& c) {
             TrptCustomMemoView& self = c.Self<TrptCustomMemoView>();
             const TscInstance lines = script::InstanceOf(c.Written());
             auto* source = script::HostCast<rtl::TWideStringList>(lines);
             // Nil passes on and empties the memo below; something that is set but is no wide
             // string list is rejected while the memo still has its old lines.
             if (lines && !source)
                 MemberCall::InvalidObject();
             // Assigning copies the text into the memo's own list and does not exchange the lists.
             // Later changes to the source do not reach the memo, and objects attached to the
             // source's lines are not carried over.
             self.Memo()->SetText(source ? source->Text() : std::u16string());
             return Nothing();
         }},
        {"TWideStrings", "TEXT",
         [](const MemberCall& c) { return c.Self<rtl::TWideStringList>().SetText(c.Written().ToWideString()), Nothing(); }},
    };
    return table;
}

}  // namespace

// Hands the three shared tables to the base and then registers the vocabulary with this one
// script. Constants, enumerations and sets go first, since class declarations name them: FieldType
// of TrptDataSet, for example, is of type TrptFieldType.
TFunctions::TFunctions(script::TscScript& script) : TableModule(script, Calls(), &Reads(), &Writes())
{
    for (const FloatConst& constant : UnitConsts)
        script.AddConst(constant.name, "Extended", rtl::Variant(constant.value));
    AddConsts(script, "Integer", IntegerConsts);
    AddEnums(script, Enums);
    AddSets(script, Sets);
    // The handlers are common to all classes and functions registered below; which lambda runs is
    // decided by the names in the tables.
    const ModuleHandlers handlers = Handlers();
    // Wide strings are registered ahead of the report classes because the memo's Lines property
    // names TWideStrings as its type. The span makes a list of one out of the single entry.
    if (script.FindClassVariable("TPersistent"))
        AddClasses(script, std::span(&WideStrings, 1), handlers);
    AddClasses(script, ClassesWithMembers, handlers);
    AddClasses(script, ClassesWithoutMembers, handlers);
    // The address is passed, so scripts work on the global collection itself. It has to outlive
    // the scripts that can reach it.
    script.AddObject("rptGlobalVariables", &rptGlobalVariables());
    // Every function gets the same call handler. A new one needs a line in GlobalFunctions and,
    // unless the report declares its own, an entry in Calls under an empty class name with its
    // name in upper case.
    for (const GlobalFunction& function : GlobalFunctions)
        script.AddMethod(function.declaration, handlers.call, function.category);
}

// Stops a script from freeing a report component that is in use, by letting the exception of
// RefuseWhileRunning through. Objects of other classes, and an instance without an object, make
// the cast null and pass.
void TFunctions::CheckFree(const TscInstance& instance) const
{
    if (auto* component = dynamic_cast<TrptComponent*>(instance.object))
        RefuseWhileRunning(*component);
}

// Gives the children as a list the module owns, one for each pair of component and flag. Objects
// and AllObjects of the same component therefore never share a list, and a caller must not delete
// what it gets.
rtl::TList& TFunctions::ObjectList(const TrptComponent& component, bool all)
{
    // The index operator adds an empty pointer for a pair seen for the first time, and the test
    // below then makes its list. Later calls find the same list, so its address stays the same for
    // the life of the entry.
    std::unique_ptr<rtl::TList>& list = objectLists_[{&component, all}];
    if (!list)
        list = std::make_unique<rtl::TList>();
    // Emptied before filling, so the list shows the children as they are now: after one of three
    // is removed, the next read gives two, not five. A script that still holds the list from an
    // earlier read sees the new content too.
    list->Clear();
    const std::vector<TrptComponent*>& objects =
        all ? const_cast<TrptComponent&>(component).AllObjects() : component.Objects();
    // Copies pointers, not objects. A script that clears or reorders the list leaves the
    // component's own children as they were.
    for (TrptComponent* object : objects)
        list->Add(object);
    return *list;
}

namespace detail {

// Registers only the factory under mrReport; a TFunctions comes into being when the factory is
// called with a script.
void InitializeClassRTTI()
{
    script::RegisterRTTIModule(script::mrReport,
                               [](script::TscScript& script) { return std::make_unique<TFunctions>(script); });
}

// The counterpart of InitializeClassRTTI: it must name the same key, mrReport, or the factory
// would stay registered.
void FinalizeClassRTTI()
{
    script::UnregisterRTTIModules(script::mrReport);
}

}  // namespace detail

}  // namespace report
