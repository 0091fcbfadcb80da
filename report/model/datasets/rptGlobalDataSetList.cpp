/*
 * Keeps pointers to the data sets of the process, without owning them, and finds one by its user
 * name. Adding, removing and finding hold the list's lock. That lock exists only between
 * InitializeDataSetList and FinalizeDataSetList; outside that span Lock and Unlock do nothing and
 * the list still works.
 */
#include "report/model/datasets/rptGlobalDataSetList.h"

#include "platform/rtl/Collation.h"
#include "platform/rtl/SyncObjs.h"
#include "report/model/datasets/rptDataSet.h"
#include "report/model/detail/Units.h"
#include "report/model/rptReport.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace report {

namespace {

// The lock of the process-wide list; there is none before the library starts and after it ends.
struct ListLock {
    // Protects only the section pointer and is released before Enter: a thread waiting there with
    // it held would keep the section's holder from reaching Leave.
    std::mutex guard;
    std::unique_ptr<rtl::TCriticalSection> section;
};

ListLock& TheListLock()
{
    static ListLock lock;
    return lock;
}

rtl::TCriticalSection* ListSection()
{
    ListLock& lock = TheListLock();
    std::lock_guard guard(lock.guard);
    return lock.section.get();
}

// Holds the list's lock for its lifetime.
class ListGuard {
public:
    ListGuard() { rptDataSetList().Lock(); }
    ~ListGuard() { rptDataSetList().Unlock(); }
    ListGuard(const ListGuard&) = delete;
    ListGuard& operator=(const ListGuard&) = delete;
};

}  // namespace

void TrptGlobalDataSetList::Lock()
{
    if (rtl::TCriticalSection* section = ListSection())
        section->Enter();
}

void TrptGlobalDataSetList::Unlock()
{
    if (rtl::TCriticalSection* section = ListSection())
        section->Leave();
}

void TrptGlobalDataSetList::Add(TrptDataSet* dataSet)
{
    ListGuard guard;
    dataSets_.push_back(dataSet);
}

void TrptGlobalDataSetList::Remove(TrptDataSet* dataSet)
{
    ListGuard guard;
    // Searches from the newest entry back. A reverse iterator's base() lies one past its element,
    // so next(it).base() is the element itself.
    if (auto it = std::find(dataSets_.rbegin(), dataSets_.rend(), dataSet); it != dataSets_.rend())
        dataSets_.erase(std::next(it).base());
}

TrptGlobalDataSetList& rptDataSetList()
{
    static TrptGlobalDataSetList list;
    return list;
}

TrptDataSet* rptFindDataSet(TrptDataSet* current, std::string_view userName, classes::TComponent* owner)
{
    if (userName.empty())
        return nullptr;
    if (!owner)
        return current;
    const bool ownerIsReport = dynamic_cast<TrptReport*>(owner) != nullptr;
    TrptGlobalDataSetList& list = rptDataSetList();
    ListGuard guard;
    for (int i = 0; i < list.Count(); ++i) {
        TrptDataSet* dataSet = list.Items(i);
        // A report finds its own data sets and those not owned by a report; another report's are
        // passed over even when the name matches.
        if (ownerIsReport && dataSet->Owner() != owner && dynamic_cast<TrptReport*>(dataSet->Owner()))
            continue;
        if (rtl::AnsiSameText(dataSet->UserName(), userName))
            return dataSet;
    }
    // A name that is not found keeps the caller's present data set, while an empty name gives
    // none.
    return current;
}

namespace detail {

void InitializeDataSetList()
{
    ListLock& lock = TheListLock();
    std::lock_guard guard(lock.guard);
    lock.section = std::make_unique<rtl::TCriticalSection>();
}

void FinalizeDataSetList()
{
    ListLock& lock = TheListLock();
    std::lock_guard guard(lock.guard);
    lock.section.reset();
}

}  // namespace detail

}  // namespace report
