/*
 * Holds the run-time class record of database connections, made once at first use.
 */
#include "report/model/datasets/rptCustomDatabase.h"

namespace report {

const classes::TClassInfo& TrptCustomDatabase::StaticClass()
{
    static const classes::TClassInfo info("TrptCustomDatabase", &TrptDialogComponent::StaticClass());
    return info;
}

}  // namespace report
