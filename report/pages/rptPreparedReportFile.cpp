// The prepared-report file: the store's document with the report's few settings, the source pages, the
// dictionary and the pictures written into it, and the checks a file from anywhere must pass when it is
// read back.

#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Streams.h"
#include "report/model/rptComponent.h"
#include "report/model/rptPreviewOptions.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportOptions.h"
#include "report/model/rptReportPage.h"
#include "report/model/rptXMLSerializer.h"
#include "report/model/xml/rptInvalidXMLException.h"
#include "report/model/xml/rptXML.h"
#include "report/model/xml/rptXMLDocument.h"
#include "report/model/xml/rptXMLItem.h"
#include "report/pages/detail/PreparedValues.h"
#include "report/pages/rptPreviewPages.h"

#include <memory>
#include <string_view>

namespace report {

namespace {

// It never returns, so callers go on to use the value they have just tested.
[[noreturn]] void Invalid(const std::string& reason)
{
    throw TrptInvalidXMLException(0, reason);
}

// A source page element's class, as a page stored whole has.
const classes::TClassInfo& SourcePageClass(const std::string& name)
{
    // Only names of page classes get through; ReadSourcePages relies on this when it casts the
    // created component to a page.
    const classes::TClassInfo* cls = detail::WholePageClass(name);
    if (!cls)
        Invalid("the source page " + name + " is no report page");
    return *cls;
}

// Null for a child that is not there, which lets a reader treat a section as optional.
TrptXMLItem* Child(TrptXMLItem& root, std::string_view name)
{
    const int index = root.IndexOf(name);
    return index < 0 ? nullptr : &root.Items(index);
}

}  // namespace

void TrptPreviewPages::SaveToStream(rtl::TStream& stream)
{
    // Fills the sections from the live objects first, as the document is written just as it
    // stands.
    PagesToXML();
    // The objects and the picture cache hold the source pages and pictures: their text was needed only for
    // the writing.
    const rtl::ScopeExit dropped([this] {
        // Runs also when the writing throws. The dictionary's section is left in place until the
        // next save clears and refills it.
        for (std::string_view name : {"sourcepages", "picturecache"})
            if (TrptXMLItem* item = Child(document_.Root(), name))
                item->Clear();
    });
    document_.SaveToStream(stream);
}

void TrptPreviewPages::SaveToFile(const std::string& fileName)
{
    SaveToFile(fileName, {});
}

void TrptPreviewPages::SaveToFile(const std::string& fileName, const rtl::AtomicWriteOptions& options)
{
    // The whole document is built in memory before the target file is touched, so an error while
    // building it leaves an existing file as it was.
    rtl::TStringStream text;
    SaveToStream(text);
    rtl::WriteFileAtomically(fileName, text.DataString(), options);
}

bool TrptPreviewPages::LoadFromFile(const std::string& fileName, bool exceptionIfNotFound)
{
    const bool exists = rtl::FileExists(fileName);
    // Returns before LoadFromStream clears anything, so the pages held now stay. When an exception
    // is wanted, a missing file goes on to the opening of the stream, which has to raise it.
    if (!exists && !exceptionIfNotFound)
        return false;
    rtl::TFileStream stream(fileName, rtl::fmOpenRead | rtl::fmShareDenyWrite);
    LoadFromStream(stream);
    return exists;
}

void TrptPreviewPages::LoadFromStream(rtl::TStream& stream, bool loadPartially)
{
    // The old contents go before the new ones are read, so a failed load does not bring them back.
    Clear();
    loadPartially_ = loadPartially;
    try {
        if (loadPartially) {
            // The pages left unread stay in a copy the document owns: the caller's stream is its own.
            auto copy = std::make_unique<rtl::TMemoryStream>();
            // Copies from the caller's current position, not from the start: a stream of 1000
            // bytes standing at 200 gives 800. The copy ends up at its own end and must be rewound
            // before the document reads it.
            copy->CopyFrom(stream, stream.Size() - stream.Position());
            copy->SetPosition(0);
            document_.LoadPartially(std::move(copy));
        } else {
            document_.LoadFromStream(stream);
        }
        XMLToPages();
    } catch (...) {
        // A check may fail after some sections have been taken in; the store is left empty rather
        // than half filled.
        Clear();
        throw;
    }
}

void TrptPreviewPages::PagesToXML()
{
    TrptXMLItem& root = document_.Root();
    TrptReport& report = Report();

    TrptXMLItem& reportItem = root.FindItem("report");
    // Each section is cleared before it is filled, here and below, so that saving twice does not
    // write its items twice.
    reportItem.Clear();
    TrptXMLItem& settings = reportItem.Add();
    settings.SetName(report.ClassName());
    std::string text;
    rptAddDiffItem(text, "DotMatrixReport", rptDiffBool(report.DotMatrixReport()));
    rptAddDiffItem(text, "PreviewOptions.OutlineVisible", rptDiffBool(report.PreviewOptions()->OutlineVisible));
    rptAddDiffItem(text, "PreviewOptions.OutlineWidth", std::to_string(report.PreviewOptions()->OutlineWidth));
    rptAddDiffItem(text, "ReportOptions.Name", StrToXML(report.ReportOptions()->Name));
    // Drops the character that stands ahead of the first item. On an empty text substr would
    // throw, so at least one item has to be written.
    settings.SetText(text.substr(1));

    TrptXMLItem& sourceItem = root.FindItem("sourcepages");
    sourceItem.Clear();
    // Written in the order of the list, which is the order ReadSourcePages restores.
    for (const auto& page : sourcePages_) {
        TrptXMLSerializer serializer(nullptr);
        serializer.WriteRootComponent(page.get(), true, false, &sourceItem.Add());
    }

    TrptXMLItem& dictionaryItem = root.FindItem("dictionary");
    dictionaryItem.Clear();
    for (const auto& [alias, entry] : dictionary_.Items()) {
        TrptXMLItem& item = dictionaryItem.Add();
        // The alias becomes the element's name and the object it stands for an attribute, escaped
        // because a name may hold characters XML reserves. ReadDictionary takes both back.
        item.SetName(alias);
        item.SetText("name=\"" + StrToXML(entry.sourceName) + "\"");
    }

    pictureCache_.SaveToXML(root.FindItem("picturecache"));
}

// The order matters: the dictionary looks up its objects in the source pages, and the page
// elements are checked against them, so the source pages must be read first. Letter case in the
// root's name does not count, and a section that is absent is passed over.
void TrptPreviewPages::XMLToPages()
{
    TrptXMLItem& root = document_.Root();
    if (!rtl::SameText(root.Name(), "preparedreport"))
        Invalid("the document is no prepared report");
    if (TrptXMLItem* reportItem = Child(root, "report"); reportItem && reportItem->Count() > 0)
        ReadReportSettings(reportItem->Items(0));
    if (TrptXMLItem* sourceItem = Child(root, "sourcepages")) {
        ReadSourcePages(*sourceItem);
        sourceItem->Clear();
    }
    if (TrptXMLItem* dictionaryItem = Child(root, "dictionary"))
        ReadDictionary(*dictionaryItem);
    if (TrptXMLItem* pictures = Child(root, "picturecache")) {
        // Bad hexadecimal text is reported as an invalid document, the same exception that the
        // other checks here raise.
        try {
            pictureCache_.LoadFromXML(*pictures);
        } catch (const rtl::EConvertError& e) {
            Invalid(e.Message());
        }
        pictures->Clear();
    }
    CheckPageElements();
}

// A setting the file does not carry leaves the report's own value alone; for the two flags any
// number but 0 means true.
void TrptPreviewPages::ReadReportSettings(const TrptXMLItem& item)
{
    TrptReport& report = Report();
    if (const auto value = detail::IntProp(item, "DotMatrixReport"))
        report.SetDotMatrixReport(*value != 0);
    if (const auto value = detail::IntProp(item, "PreviewOptions.OutlineVisible"))
        report.PreviewOptions()->OutlineVisible = *value != 0;
    if (const auto value = detail::IntProp(item, "PreviewOptions.OutlineWidth"))
        report.PreviewOptions()->OutlineWidth = *value;
    // The text is searched because the value alone would not do: a name stored as empty must
    // replace the report's, while an absent one must not.
    if (item.Text().find("ReportOptions.Name=") != std::string::npos)
        report.ReportOptions()->Name = item.Prop("ReportOptions.Name");
}

void TrptPreviewPages::ReadSourcePages(TrptXMLItem& element)
{
    for (int i = 0; i < element.Count(); ++i) {
        TrptXMLItem& item = element.Items(i);
        const classes::TClassInfo& cls = SourcePageClass(item.Name());
        auto* page = static_cast<TrptReportPage*>(cls.createComponent(nullptr));
        // The page is created without an owner, so the list takes it before anything is read into
        // it; if reading throws, the page is freed with the list.
        sourcePages_.emplace_back(page);
        TrptXMLSerializer serializer(nullptr);
        serializer.ReadRootComponent(page, &item);
        // What the serializer collects as errors does not stop the load; it is passed on to the
        // report's own list.
        Report().Errors().AddStrings(serializer.Errors());
        const std::vector<TrptComponent*> objects = page->AllObjects();
        for (TrptComponent* obj : objects)
            CacheElementText(*obj);
    }
}

void TrptPreviewPages::ReadDictionary(const TrptXMLItem& element)
{
    for (int i = 0; i < element.Count(); ++i) {
        const TrptXMLItem& item = element.Items(i);
        const std::string sourceName = item.Prop("name");
        // For "Page1.Memo1" the dot is at 5, so the page is "Page1" and the object "Memo1". The
        // split is at the first dot; with no dot the page number is -1 and the alias is refused.
        const std::size_t dot = sourceName.find('.');
        const int page = dot == std::string::npos ? -1 : SourcePageNumber(sourceName.substr(0, dot));
        if (page < 0)
            Invalid("the alias " + item.Name() + " names no source page: " + sourceName);
        TrptComponent* obj = sourcePages_[std::size_t(page)]->FindObject(sourceName.substr(dot + 1));
        if (!obj)
            Invalid("the alias " + item.Name() + " names no object: " + sourceName);
        // The object belongs to its source page, so the entry is of use only as long as that page
        // lives.
        dictionary_.AddName(item.Name(), sourceName, obj);
    }
}

// Every page element names a source page or is stored whole. A whole read drops the marks of the pages
// that may leave memory: they are set again, so that the file saved next can be read partially too.
void TrptPreviewPages::CheckPageElements()
{
    TrptXMLItem& pages = PagesItem();
    for (int i = 0; i < pages.Count(); ++i) {
        TrptXMLItem& item = pages.Items(i);
        // A page stored whole needs no source page, and it is not marked below either.
        if (detail::WholePageClass(item.Name()))
            continue;
        if (SourcePageNumber(item.Name()) < 0)
            Invalid("the page element " + item.Name() + " names no source page");
        // With five page elements, those at indexes 2, 3 and 4 are marked and the first two are
        // not.
        if (i >= 2)
            item.SetUnloadable(true);
    }
}

}  // namespace report
