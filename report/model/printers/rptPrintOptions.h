#pragma once
// How a report prints: its print options, stored with the report and replaced only by copying.

#include "platform/classes/Persistent.h"
#include "platform/classes/Reflection.h"

#include <cstdint>
#include <string>

namespace report {

enum TrptPrintMode { pmDefault, pmSplit, pmJoin, pmScale };
const classes::TTypeInfo& PrintModeType();
enum TrptPrintPages { ppAll, ppOdd, ppEven };
const classes::TTypeInfo& PrintPagesType();

class TrptPrintOptions : public classes::TPersistent {
public:
    // Printer is the string table's "prDefault".
    TrptPrintOptions();

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Copies the published options of another print options object; anything else is ignored.
    void Assign(const classes::TPersistent* source) override;
    // Every option as it starts.
    void Clear();

    std::int32_t Copies = 1;
    bool Collate = true;
    std::string PageNumbers;
    std::string Printer;
    TrptPrintMode PrintMode = pmDefault;
    std::int32_t PrintOnSheet = 0;
    TrptPrintPages PrintPages = ppAll;
    bool Reverse = false;
    bool ShowDialog = true;
    // Not published.
    std::int32_t SheetPageCount = 0;
};

}  // namespace report
