#pragma once
// Which report objects watch which components of their report, kept by the report (the owner of them
// all), so that a component going away is announced to its watchers and the report's own parts, not to
// every report object of the report.

#include "report/model/rptComponent.h"

#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace report {

struct TrptComponent::Watchers {
    // How many of the owned components are report objects (each marks the owner it counts in): they
    // enter when made and leave when they go. A mark on the object, not a set of their addresses, so that
    // making and freeing one reads no table as large as the report.
    std::size_t reportObjects = 0;
    // Watched object -> the report objects that watch it. What a watcher watches it keeps itself.
    std::unordered_map<const classes::TComponent*, std::unordered_set<classes::TComponent*>> of;
    // The other owned components (the report's own parts), as last listed: made again when the counts
    // show one came since.
    std::vector<classes::TComponent*> others;
};

}  // namespace report
