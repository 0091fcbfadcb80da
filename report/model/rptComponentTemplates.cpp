// Report objects read from and written to templates: from streams and template elements, copies of
// objects and trees, and an object's whole attribute text.

#include "report/model/rptComponent.h"

#include "platform/classes/ClassCast.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SyncObjs.h"
#include "report/model/rptEngineOptions.h"
#include "report/model/rptReport.h"
#include "report/model/rptXMLSerializer.h"
#include "report/model/xml/rptXMLItem.h"

#include <string>

namespace report {

namespace {

// Reads root from a template element, or, without one, from the XML document in stream: after Clear,
// the problems of the read going to the owning report's Errors.
void ReadTemplate(TrptComponent& root, rtl::TStream* stream, TrptXMLItem* element)
{
    root.Clear();
    TrptReport* report = root.OwningReport();
    TrptXMLSerializer serializer(stream);
    serializer.Owner = report;
    // The report's stored collections read their items through the serializer of the template.
    const rtl::ScopeExit current([report] {
        if (report)
            report->SetCurrentSerializer(nullptr);
    });
    if (report)
        report->SetCurrentSerializer(&serializer);
    auto passErrors = [&] {
        if (report)
            report->Errors().AddStrings(serializer.Errors());
    };
    try {
        if (report && report->EngineOptions()->ThreadSafeMode) {
            rtl::CriticalSectionGuard lock(rptGlobalLock());
            serializer.ReadRootComponent(&root, element);
        } else {
            serializer.ReadRootComponent(&root, element);
        }
    } catch (...) {
        passErrors();
        throw;
    }
    passErrors();
}

// Writes root into a template element, or, without one, as an XML document to stream.
void WriteTemplate(TrptComponent& root, rtl::TStream* stream, TrptXMLItem* element, bool saveChildren,
                   bool saveDefaultValues, bool forceClassNames)
{
    TrptXMLSerializer serializer(stream);
    serializer.Owner = root.OwningReport();
    serializer.SerializeDefaultValues = saveDefaultValues;
    if (auto* report = classes::ClassCast<TrptReport>(&root))
        serializer.OnGetAncestor = rtl::MethodOf<&TrptReport::LookupAncestorObject>(report);
    serializer.WriteRootComponent(&root, saveChildren, forceClassNames, element);
}

}  // namespace

void TrptComponent::LoadFromStream(rtl::TStream& stream)
{
    ReadTemplate(*this, &stream, nullptr);
}

void TrptComponent::SaveToStream(rtl::TStream& stream, bool saveChildren, bool saveDefaultValues,
                                 bool forceClassNames)
{
    WriteTemplate(*this, &stream, nullptr, saveChildren, saveDefaultValues, forceClassNames);
}

void TrptComponent::Assign(const classes::TPersistent* source)
{
    auto* component = const_cast<TrptComponent*>(classes::ClassCast<TrptComponent>(source));
    if (!component)
        return;
    // A report reads and writes its templates in ways of its own, so it goes through the text; between
    // other objects the element passes in memory, as the text would give it back.
    if (classes::ClassCast<TrptReport>(this) || classes::ClassCast<TrptReport>(component)) {
        rtl::TMemoryStream stream;
        component->SaveToStream(stream, false, true, false);
        stream.SetPosition(0);
        LoadFromStream(stream);
        return;
    }
    TrptXMLItem element;
    WriteTemplate(*component, nullptr, &element, false, true, false);
    ReadTemplate(*this, nullptr, &element);
}

void TrptComponent::CopyTree(const TrptComponent* source, bool forceClassNames)
{
    rtl::TMemoryStream stream;
    const_cast<TrptComponent*>(source)->SaveToStream(stream, true, true, forceClassNames);
    stream.SetPosition(0);
    LoadFromStream(stream);
}

std::string TrptComponent::FullAttributes(const TrptComponent* original)
{
    rtl::TStringStream stream;
    TrptXMLSerializer serializer(&stream);
    serializer.Owner = OwningReport();
    serializer.WriteObjectTag(this);
    const std::string tag = stream.DataString();
    const std::size_t blank = tag.find(' ');
    std::string text = blank == std::string::npos ? std::string() : tag.substr(blank + 1, tag.size() - 2 - (blank + 1));
    if (original)
        text += " " + BaseDiff(*original);
    return text;
}

}  // namespace report
