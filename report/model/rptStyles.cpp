/*
 * Keeps a report's named text styles and moves them between memory, XML and the memo views.
 * Loading empties the sheet, lets the XML serializer fill one new style per "item" element,
 * resolves references once the last item is read, reports the collected problems and ends by
 * giving the memos their styles again. Saving runs the same serializer the other way. Memos hold a
 * style's name and not a pointer, so styles can be freed and rebuilt as long as Apply() follows.
 */
#include "report/model/rptStyles.h"

#include "platform/classes/Reflection.h"
#include "platform/gui/graphics/Font.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/Exceptions.h"
#include "platform/wintypes/LogFont.h"
#include "report/model/rptReport.h"
#include "report/model/rptRes.h"
#include "report/model/rptUtils.h"
#include "report/model/rptXMLSerializer.h"
#include "report/model/views/rptFrame.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/xml/rptInvalidXMLException.h"
#include "report/model/xml/rptXMLDocument.h"
#include "report/model/xml/rptXMLItem.h"

namespace report {

// --- TrptStyleItem ---

TrptStyleItem::TrptStyleItem(classes::TCollection* collection)
    : classes::TCollectionItem(collection), font_(std::make_unique<gui::TFont>()),
      frame_(std::make_unique<TrptFrame>())
{
    font_->SetPixelsPerInch(96);
    font_->SetName("Arial");
    font_->SetSize(10);
    font_->SetCharset(win::DEFAULT_CHARSET);
}

TrptStyleItem::~TrptStyleItem() = default;

const classes::TClassInfo& TrptStyleItem::StaticClass()
{
    using S = TrptStyleItem;
    static const classes::TClassInfo info("TrptStyleItem", &classes::TCollectionItem::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<S>(c)
            .Property("Name", &S::Name, &S::SetName)
            .Property("Color", gui::ColorType(), &S::Color)
            .Property("Font", &S::Font, &S::SetFont)
            .Property("Frame", &S::Frame, &S::SetFrame);
    });
    return info;
}

void TrptStyleItem::Assign(const classes::TPersistent* source)
{
    const auto* style = dynamic_cast<const TrptStyleItem*>(source);
    // A null source or one of another class is left to the base class.
    if (!style)
        return classes::TCollectionItem::Assign(source);
    name_ = style->name_;
    Color = style->Color;
    // Font and frame are copied into the objects this style already owns, so pointers handed out
    // by Font() and Frame() stay valid.
    font_->Assign(style->font_.get());
    frame_->Assign(style->frame_.get());
}

void TrptStyleItem::SetName(const std::string& name)
{
    // A style outside a TrptStyles sheet takes its name unchecked. The test against this lets a
    // style change only the case of its own name, such as "Header" to "HEADER", which Find() would
    // report as a match.
    if (auto* styles = dynamic_cast<TrptStyles*>(Collection()))
        if (TrptStyleItem* other = styles->Find(name); other && other != this)
            throw rtl::Exception("Duplicate name");
    name_ = name;
}

void TrptStyleItem::SetFont(gui::TFont* font)
{
    font_->Assign(font);
}

void TrptStyleItem::SetFrame(TrptFrame* frame)
{
    frame_->Assign(frame);
}

// --- TrptStyles ---

TrptStyles::TrptStyles(TrptReport* report)
    : classes::TCollection(TrptStyleItem::StaticClass(), report, "Styles"), report_(report)
{
}

const classes::TClassInfo& TrptStyles::StaticClass()
{
    static const classes::TClassInfo info("TrptStyles", &classes::TCollection::StaticClass());
    return info;
}

TrptStyleItem* TrptStyles::Add()
{
    // The cast relies on the item class handed to the TCollection constructor.
    return static_cast<TrptStyleItem*>(classes::TCollection::Add());
}

TrptStyleItem* TrptStyles::Items(int index) const
{
    return static_cast<TrptStyleItem*>(classes::TCollection::Items(index));
}

TrptStyleItem* TrptStyles::Find(std::string_view name) const
{
    for (int i = 0; i < Count(); ++i)
        if (rtl::AnsiSameText(Items(i)->Name(), name))
            return Items(i);
    return nullptr;
}

void TrptStyles::GetList(rtl::TStrings& list) const
{
    list.Clear();
    for (int i = 0; i < Count(); ++i)
        list.Add(Items(i)->Name());
}

void TrptStyles::Apply()
{
    if (!report_)
        return;
    // The memo's stored name is looked up again. Passing an empty name drops a style that the
    // sheet no longer holds.
    for (TrptComponent* object : report_->AllObjects())
        if (auto* memo = dynamic_cast<TrptCustomMemoView*>(object))
            memo->SetStyle(Find(memo->Style()) ? memo->Style() : std::string());
}

void TrptStyles::LoadFromStream(rtl::TStream& stream)
{
    // The sheet is emptied before the root is checked, so a document with another root leaves it
    // without styles and without a name.
    Clear();
    Name.clear();
    rtl::TStringList problems;
    // Duplicates are ignored only in a sorted list; together the two settings turn the same
    // problem in ten styles into one line.
    problems.SetSorted(true);
    problems.SetDuplicates(rtl::TDuplicates::Ignore);
    TrptXMLDocument document;
    try {
        document.LoadFromStream(stream);
    } catch (const TrptInvalidXMLException& e) {
        problems.Add(e.Message());  // the styles of what was read are kept
    }
    const TrptXMLItem& root = document.Root();
    if (rtl::AnsiSameText(root.Name(), "style")) {
        Name = root.Prop("Name");
        TrptXMLSerializer serializer(nullptr);
        serializer.Owner = report_;
        for (int i = 0; i < root.Count(); ++i)
            if (rtl::AnsiSameText(root.Items(i).Name(), "item"))
                serializer.XMLToObj(root.Items(i).Text(), Add());
        // References are resolved after the last item, when each style they could name exists, and
        // before Errors() is read, so that problems found here are collected too.
        serializer.FixupReferences();
        problems.AddStrings(serializer.Errors());
    }
    if (problems.Count() > 0) {
        const std::string text = rptGetResources().Get("clErrors") + "\r\n" + problems.Text();
        // Without a report there is no error list and no silent mode to consult, so the problems
        // can only be raised.
        if (!report_)
            throw rtl::Exception(text);
        report_->Errors().AddStrings(problems);
        rptReportFailure(report_, text);
    }
    Apply();
}

void TrptStyles::LoadFromFile(const std::string& fileName)
{
    rtl::TFileStream stream(fileName, rtl::fmOpenRead | rtl::fmShareDenyWrite);
    LoadFromStream(stream);
}

void TrptStyles::SaveToStream(rtl::TStream& stream)
{
    TrptXMLDocument document;
    document.SetIndented(true);
    TrptXMLItem& root = document.Root();
    root.SetName("style");
    root.SetProp("Name", Name);
    TrptXMLSerializer serializer(nullptr);
    serializer.Owner = report_;
    for (int i = 0; i < Count(); ++i) {
        TrptXMLItem& item = root.Add();
        item.SetName("item");
        const std::string text = serializer.ObjToXML(Items(i));
        // The first character of the serializer's text is cut off before it becomes the item's
        // text. The test for empty is needed because substr(1) of an empty string throws.
        item.SetText(text.empty() ? text : text.substr(1));
    }
    document.SaveToStream(stream);
}

void TrptStyles::SaveToFile(const std::string& fileName, const rtl::AtomicWriteOptions& options)
{
    // The sheet is built in memory first, so a failure while serializing happens before the file
    // is touched.
    rtl::TStringStream text;
    SaveToStream(text);
    rtl::WriteFileAtomically(fileName, text.DataString(), options);
}

}  // namespace report
