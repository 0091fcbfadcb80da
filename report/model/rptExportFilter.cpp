/*
 * Ties an export filter's lifetime to the export filter registry: the ordinary constructor enters
 * the filter and the destructor takes it out again. The export calls with bodies here do nothing
 * or answer yes, so a concrete format overrides those it needs and must supply ExportObject. The
 * settings are published for streaming by name.
 */
#include "report/model/rptExportFilter.h"

#include "platform/classes/Reflection.h"
#include "report/model/rptRegistries.h"

namespace report {

TrptCustomExportFilter::TrptCustomExportFilter(classes::TComponent* owner) : TComponent(owner)
{
    // Just the pointer is stored. The derived part is not constructed yet, so the entry must not
    // be used for virtual calls before the whole constructor has ended.
    ExportFilterRegistry().RegisterFilter(this);
}

TrptCustomExportFilter::TrptCustomExportFilter(classes::TComponent* owner, NoRegistration)
    : TComponent(owner), notInRegistry_(true)
{
}

TrptCustomExportFilter::~TrptCustomExportFilter()
{
    // The process-wide pointer owns nothing and would dangle after this. It is checked for
    // unregistered filters too.
    if (DotMatrixPrintFilter() == this)
        SetDotMatrixPrintFilter(nullptr);
    // ExportFilterRegistry() would make a new registry if this filter dies after
    // FinalizeRegistries(), so the existing one is asked for and may be null.
    if (TrptExportFilterCollection* registry = detail::ExistingExportFilterRegistry(); registry && !notInRegistry_)
        registry->UnregisterFilter(this);
}

const classes::TClassInfo& TrptCustomExportFilter::StaticClass()
{
    using F = TrptCustomExportFilter;
    static const classes::TClassInfo info("TrptCustomExportFilter", &TComponent::StaticClass(),
                                          [](classes::TClassInfo& c) {
                                              // The defaults repeat the member initialisers in the
                                              // header, such as 1 for showDialog_ = true; change
                                              // both together.
                                              classes::ClassBuilder<F>(c)
                                                  .Property("ShowDialog", &F::ShowDialog, &F::SetShowDialog)
                                                  .Default(1)
                                                  .Property("FileName", &F::FileName, &F::SetFileName)
                                                  .Property("ExportNotPrintable", &F::ExportNotPrintable,
                                                            &F::SetExportNotPrintable)
                                                  .Default(0)
                                                  .Property("UseFileCache", &F::UseFileCache, &F::SetUseFileCache)
                                                  .Property("DefaultPath", &F::DefaultPath, &F::SetDefaultPath)
                                                  .Property("ShowProgress", &F::ShowProgress, &F::SetShowProgress)
                                                  .Property("OverwritePrompt", &F::OverwritePrompt,
                                                            &F::SetOverwritePrompt)
                                                  .Default(0);
                                          });
    return info;
}

std::string TrptCustomExportFilter::GetFilterDescription() const
{
    return {};
}

int TrptCustomExportFilter::ShowSettingsDialog()
{
    // A filter without a settings window thus counts as confirmed.
    return 1;
}

bool TrptCustomExportFilter::BeginExport()
{
    return true;
}

void TrptCustomExportFilter::EndExport() {}

void TrptCustomExportFilter::EndPage(TrptReportPage*, int) {}

void TrptCustomExportFilter::BeginPage(TrptReportPage*, int) {}

rtl::TStrings& TrptCustomExportFilter::ProducedFilesList()
{
    // Later calls return the same list, which lives as long as the filter.
    if (!producedFiles_)
        producedFiles_ = std::make_unique<rtl::TStringList>();
    return *producedFiles_;
}

}  // namespace report
