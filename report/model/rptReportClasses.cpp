// The report library's start as the report classes see it: the library's global lock, and the classes
// that templates and stored windows find by name.
#include "report/model/rptReport.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SyncObjs.h"
#include "report/model/detail/Units.h"
#include "report/model/rptBand.h"
#include "report/model/rptPage.h"
#include "report/model/rptReportPage.h"
#include "report/model/rptStyles.h"
#include "report/model/views/rptDisplayFormat.h"
#include "report/model/views/rptFrame.h"
#include "report/model/views/rptLineView.h"
#include "report/model/views/rptMemoView.h"
#include "report/model/views/rptPictureView.h"
#include "report/model/views/rptShapeView.h"
#include "report/model/views/rptSubreport.h"

#include <memory>
#include <mutex>
#include <vector>

namespace report {

namespace {

// The mutex guards only the pointer, not the work done under the lock it points to. globalLock is
// null until InitializeReportClasses fills it and again once FinalizeReportClasses has run.
struct ReportClasses {
    std::mutex mutex;
    std::unique_ptr<rtl::TCriticalSection> globalLock;
};

ReportClasses& TheReportClasses()
{
    // Built at the first call, so a caller running during static initialisation still finds it
    // constructed.
    static ReportClasses state;
    return state;
}

// The classes templates and stored windows find by name.
std::vector<const classes::TClassInfo*> RegisteredClasses()
{
    // Start and finish both walk this list, so a class added here is registered and unregistered
    // alike.
    std::vector<const classes::TClassInfo*> list{
        &TrptFrame::StaticClass(),    &TrptReport::StaticClass(),      &TrptStyleItem::StaticClass(),
        &TrptDataPage::StaticClass(), &TrptShapeView::StaticClass(),   &TrptCustomLineView::StaticClass(),
        &TrptLineView::StaticClass(), &TrptPictureView::StaticClass(), &TrptCustomMemoView::StaticClass(),
        &TrptMemoView::StaticClass(), &TrptSysMemoView::StaticClass(), &TrptHighlight::StaticClass()};
    // The two ends come from separate calls, so BandKinds() has to return the same container each
    // time.
    list.insert(list.end(), BandKinds().begin(), BandKinds().end());
    list.push_back(&TrptNullBand::StaticClass());
    list.push_back(&TrptReportPage::StaticClass());
    list.push_back(&TrptSubreport::StaticClass());
    return list;
}

}  // namespace

// The state's mutex is released on return while the reference lives on, so nobody may still use it
// when FinalizeReportClasses destroys the lock.
rtl::TCriticalSection& rptGlobalLock()
{
    ReportClasses& state = TheReportClasses();
    std::lock_guard lock(state.mutex);
    if (!state.globalLock)
        throw rtl::EInvalidOperation("The report library has not been started");
    return *state.globalLock;
}

namespace detail {

void InitializeReportClasses()
{
    {
        // The scope ends before the steps below: std::mutex is not recursive, and one of them
        // calling rptGlobalLock() with it held would deadlock.
        ReportClasses& state = TheReportClasses();
        std::lock_guard lock(state.mutex);
        state.globalLock = std::make_unique<rtl::TCriticalSection>();
    }
    InitializeDataSetList();
    InitializeVariables();
    for (const classes::TClassInfo* cls : RegisteredClasses())
        classes::RegisterClass(*cls);
}

// Undoes the start in the opposite order. The global lock goes last, so that the steps before it
// can still take it.
void FinalizeReportClasses()
{
    for (const classes::TClassInfo* cls : RegisteredClasses())
        classes::UnRegisterClass(*cls);
    FinalizeVariables();
    FinalizeDataSetList();
    ReportClasses& state = TheReportClasses();
    std::lock_guard lock(state.mutex);
    state.globalLock.reset();
}

}  // namespace detail

}  // namespace report
