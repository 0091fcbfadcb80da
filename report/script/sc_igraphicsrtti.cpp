/*
 * Gives scripts the drawing classes of the gui library. Constant tables hold the script-side
 * declarations of enumerations, sets and classes, while the tables behind Calls, Reads and Writes
 * map a class name and an upper-case member name to a function that unpacks the script's arguments
 * and calls the host object. The module's constructor hands the handler tables to its base and
 * then registers colours, enumerations, sets and classes. A declared member and its handler meet
 * by name, so a change to one has to be matched in the other.
 */
#include "report/script/sc_igraphicsrtti.h"

#include "platform/gui/graphics/Bitmap.h"
#include "platform/gui/graphics/Brush.h"
#include "platform/gui/graphics/Canvas.h"
#include "platform/gui/graphics/Colors.h"
#include "platform/gui/graphics/Font.h"
#include "platform/gui/graphics/Graphic.h"
#include "platform/gui/graphics/Metafile.h"
#include "platform/gui/graphics/Pen.h"
#include "platform/gui/graphics/Picture.h"
#include "report/script/Bindings.h"

#include <cstdint>

namespace script::sc_igraphicsrtti {

namespace {

using namespace bindings;

// The host's enumerations end with values a script does not name (psUserStyle, psAlternate).
constexpr EnumEntry Enumerations[] = {
    {"TFontPitch", "fpDefault,fpVariable,fpFixed"},
    {"TPenStyle", "psSolid,psDash,psDot,psDashDot,psDashDotDot,psClear,psInsideFrame"},
    {"TPenMode", "pmBlack,pmWhite,pmNop,pmNot,pmCopy,pmNotCopy,pmMergePenNot,pmMaskPenNot,pmMergeNotPen,"
                 "pmMaskNotPen,pmMerge,pmNotMerge,pmMask,pmNotMask,pmXor,pmNotXor"},
    {"TBrushStyle", "bsSolid,bsClear,bsHorizontal,bsVertical,bsFDiagonal,bsBDiagonal,bsCross,bsDiagCross"},
};

constexpr EnumEntry Sets[] = {
    {"TFontStyles", "fsBold,fsItalic,fsUnderline,fsStrikeout"},
};

// A parent declared here stands before the classes that name it: TCanvas before TMetafileCanvas,
// TGraphic before TMetafile and TBitmap. Parameter order in a declaration fixes the index its
// handler uses, so in StretchDraw the four corners are 0 to 3 and Graphic is 4. Property needs an
// entry in both Reads and Writes, ReadProperty just one in Reads, and the writable index property
// Pixels has a GET and a SET entry in Calls.
const ClassEntry Classes[] = {
    {&gui::TFont::StaticClass, "TPersistent", {Constructor("constructor Create")}},
    {&gui::TPen::StaticClass, "TPersistent", {Constructor("constructor Create")}},
    {&gui::TBrush::StaticClass, "TPersistent", {Constructor("constructor Create")}},
    {&gui::TCanvas::StaticClass, "TPersistent",
     {Constructor("constructor Create"), Method("procedure Draw(X, Y: Integer; Graphic: TGraphic)"),
      Method("procedure Ellipse(X1, Y1, X2, Y2: Integer)"), Method("procedure LineTo(X, Y: Integer)"),
      Method("procedure MoveTo(X, Y: Integer)"), Method("procedure Rectangle(X1, Y1, X2, Y2: Integer)"),
      Method("procedure RoundRect(X1, Y1, X2, Y2, X3, Y3: Integer)"),
      Method("procedure StretchDraw(X1, Y1, X2, Y2: Integer; Graphic: TGraphic)"),
      Method("function TextHeight(const Text: string): Integer"),
      Method("procedure TextOut(X, Y: Integer; const Text: string)"),
      Method("function TextWidth(const Text: string): Integer"),
      IndexProperty("Pixels", "Integer,Integer", "TColor", true)}},
    {&gui::TGraphic::StaticClass, "TPersistent",
     {Constructor("constructor Create"), Method("procedure LoadFromFile(const Filename: string)"),
      Method("procedure SaveToFile(const Filename: string)"), Property("Height", "Integer"),
      Property("Width", "Integer")}},
    {&gui::TPicture::StaticClass, "TPersistent",
     {Method("procedure LoadFromFile(const Filename: string)"), Method("procedure SaveToFile(const Filename: string)"),
      ReadProperty("Height", "Integer"), ReadProperty("Width", "Integer")}},
    {&gui::TMetafile::StaticClass, "TGraphic", {}},
    {&gui::TMetafileCanvas::StaticClass, "TCanvas",
     {Constructor("constructor Create(AMetafile: TMetafile; ReferenceDevice: Integer)")}},
    {&gui::TBitmap::StaticClass, "TGraphic", {ReadProperty("Canvas", "TCanvas")}},
};

// The graphic of the class the name gave (TBitmap.Create gives a bitmap).
rtl::Variant MakeGraphic(const classes::TClassInfo& cls)
{
    // A class record may carry no factory, so the pointer is tested before it is called.
    if (!cls.createObject)
        CannotCreate(cls);
    return RecordMadeObject(cls.createObject());
}

// The canvas records into the metafile until it goes, so it goes first when a script frees the metafile.
rtl::Variant MetafileCanvasCreate(const MemberCall& call)
{
    // Construct supplies the class to make; the lambda adds the two script arguments, which
    // MakeObject and MakeGraphic have no use for.
    return Construct(call, [&](const classes::TClassInfo& cls) {
        // Compared by the address of the class record, so a class derived from TMetafileCanvas is
        // refused too: the code below can make nothing but a plain TMetafileCanvas.
        if (&cls != &gui::TMetafileCanvas::StaticClass())
            CannotCreate(cls);
        gui::TMetafile& metafile = call.RequiredArg<gui::TMetafile>(0);
        // A script has no handle type, so the device context arrives as a number. It is read as 64
        // bits and narrowed to pointer width, which keeps a full handle on either platform size; 0
        // becomes a null handle.
        auto device = reinterpret_cast<win::HDC>(static_cast<std::uintptr_t>(call.Int64(1)));
        rtl::Variant canvas = RecordMadeObject(new gui::TMetafileCanvas(&metafile, device));
        // The canvas has to be recorded first, because the object tied to the metafile here is
        // read back from the recorded variant.
        HoldMadeObject(canvas.ToObject(), &metafile);
        return canvas;
    });
}

gui::TCanvas& Canvas(const MemberCall& call)
{
    return call.Self<gui::TCanvas>();
}

// Handlers for methods, constructors and the index property. The table is built on the first call
// and lives until the program ends, so the reference can be kept by the module. Procedures answer
// Nothing(), while functions wrap their number with Int. The written value of PIXELS.SET comes
// from Written(), apart from the two indexes, which are arguments 0 and 1.
const MemberTable& Calls()
{
    static const MemberTable table{
        {"TFont", "CREATE", [](const MemberCall& c) { return Construct(c, MakeObject); }},
        {"TPen", "CREATE", [](const MemberCall& c) { return Construct(c, MakeObject); }},
        {"TBrush", "CREATE", [](const MemberCall& c) { return Construct(c, MakeObject); }},
        {"TCanvas", "CREATE", [](const MemberCall& c) { return Construct(c, MakeObject); }},
        {"TCanvas", "DRAW",
         [](const MemberCall& c) { Canvas(c).Draw(c.Int(0), c.Int(1), c.ObjectArg<gui::TGraphic>(2)); return Nothing(); }},
        {"TCanvas", "ELLIPSE",
         [](const MemberCall& c) { Canvas(c).Ellipse(c.Int(0), c.Int(1), c.Int(2), c.Int(3)); return Nothing(); }},
        {"TCanvas", "LINETO", [](const MemberCall& c) { Canvas(c).LineTo(c.Int(0), c.Int(1)); return Nothing(); }},
        {"TCanvas", "MOVETO", [](const MemberCall& c) { Canvas(c).MoveTo(c.Int(0), c.Int(1)); return Nothing(); }},
        {"TCanvas", "RECTANGLE",
         [](const MemberCall& c) { Canvas(c).Rectangle(c.Int(0), c.Int(1), c.Int(2), c.Int(3)); return Nothing(); }},
        {"TCanvas", "ROUNDRECT",
         [](const MemberCall& c) {
             Canvas(c).RoundRect(c.Int(0), c.Int(1), c.Int(2), c.Int(3), c.Int(4), c.Int(5));
             return Nothing();
         }},
        {"TCanvas", "STRETCHDRAW",
         [](const MemberCall& c) {
             // A nil graphic makes the call do nothing, and the corner arguments are then not read
             // either.
             gui::TGraphic* graphic = c.ObjectArg<gui::TGraphic>(4);
             if (graphic)
                 Canvas(c).StretchDraw(win::RECT{c.Int(0), c.Int(1), c.Int(2), c.Int(3)}, graphic);
             return Nothing();
         }},
        {"TCanvas", "TEXTHEIGHT", [](const MemberCall& c) { return Int(Canvas(c).TextHeight(c.Text(0))); }},
        {"TCanvas", "TEXTOUT", [](const MemberCall& c) { Canvas(c).TextOut(c.Int(0), c.Int(1), c.Text(2)); return Nothing(); }},
        {"TCanvas", "TEXTWIDTH", [](const MemberCall& c) { return Int(Canvas(c).TextWidth(c.Text(0))); }},
        {"TCanvas", "PIXELS.GET", [](const MemberCall& c) { return Int(Canvas(c).Pixels(c.Int(0), c.Int(1))); }},
        {"TCanvas", "PIXELS.SET",
         [](const MemberCall& c) { Canvas(c).SetPixels(c.Int(0), c.Int(1), c.Written().ToInteger()); return Nothing(); }},
        {"TGraphic", "CREATE", [](const MemberCall& c) { return Construct(c, MakeGraphic); }},
        {"TGraphic", "LOADFROMFILE",
         [](const MemberCall& c) { c.Self<gui::TGraphic>().LoadFromFile(c.Text(0)); return Nothing(); }},
        {"TGraphic", "SAVETOFILE",
         [](const MemberCall& c) { c.Self<gui::TGraphic>().SaveToFile(c.Text(0)); return Nothing(); }},
        {"TPicture", "LOADFROMFILE",
         [](const MemberCall& c) { c.Self<gui::TPicture>().LoadFromFile(c.Text(0)); return Nothing(); }},
        {"TPicture", "SAVETOFILE",
         [](const MemberCall& c) { c.Self<gui::TPicture>().SaveToFile(c.Text(0)); return Nothing(); }},
        {"TMetafileCanvas", "CREATE", MetafileCanvasCreate},
    };
    return table;
}

// Getters of the plain properties; Pixels is not here because its indexes make it a call, kept in
// Calls.
const MemberTable& Reads()
{
    static const MemberTable table{
        {"TGraphic", "HEIGHT", [](const MemberCall& c) { return Int(c.Self<gui::TGraphic>().Height()); }},
        {"TGraphic", "WIDTH", [](const MemberCall& c) { return Int(c.Self<gui::TGraphic>().Width()); }},
        {"TPicture", "HEIGHT", [](const MemberCall& c) { return Int(c.Self<gui::TPicture>().Height()); }},
        {"TPicture", "WIDTH", [](const MemberCall& c) { return Int(c.Self<gui::TPicture>().Width()); }},
        {"TBitmap", "CANVAS",
         [](const MemberCall& c) {
             // The canvas belongs to the bitmap, so it is recorded as a part with the bitmap as
             // its owner, unlike the objects a script makes itself, which go through
             // RecordMadeObject.
             gui::TBitmap& bitmap = c.Self<gui::TBitmap>();
             return RecordPart(bitmap.Canvas(), &bitmap);
         }},
    };
    return table;
}

// Setters exist for TGraphic alone: the sizes of a TPicture and the canvas of a TBitmap are
// declared with ReadProperty.
const MemberTable& Writes()
{
    static const MemberTable table{
        {"TGraphic", "HEIGHT",
         [](const MemberCall& c) { c.Self<gui::TGraphic>().SetHeight(c.Written().ToInteger()); return Nothing(); }},
        {"TGraphic", "WIDTH",
         [](const MemberCall& c) { c.Self<gui::TGraphic>().SetWidth(c.Written().ToInteger()); return Nothing(); }},
    };
    return table;
}

}  // namespace

void AddColorConsts(TscScript& script)
{
    int count = 0;
    // ColorTable reports the length through count, so count must be read after this call; a length
    // of 0 adds no constants.
    const gui::TIdentMapEntry* colors = gui::ColorTable(count);
    for (int i = 0; i < count; ++i)
        script.AddConst(colors[i].name, "Integer", rtl::Variant(std::int32_t(colors[i].value)));
}

// The base is built first with the three tables, which is what allows Handlers() to be used in the
// body. The declarations are added to the same script the base was given.
TFunctions::TFunctions(TscScript& script) : TableModule(script, Calls(), &Reads(), &Writes())
{
    AddColorConsts(script);
    AddEnums(script, Enumerations);
    AddSets(script, Sets);
    AddClasses(script, Classes, Handlers());
}

}  // namespace script::sc_igraphicsrtti
