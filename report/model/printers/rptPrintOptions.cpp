/*
 * Holds a report's print settings, publishes them as properties and copies or resets them as a
 * group. A new option has to be added to the property list, Assign and Clear alike, or it will be
 * left out of one of them.
 */
#include "report/model/printers/rptPrintOptions.h"

#include "report/model/rptRes.h"

namespace report {

const classes::TTypeInfo& PrintModeType()
{
    // The names stand in the order of the enumerators, so that each matches its value: pmJoin is 2
    // and its name is third.
    static const classes::TTypeInfo type =
        classes::EnumType("TrptPrintMode", {"pmDefault", "pmSplit", "pmJoin", "pmScale"});
    return type;
}

const classes::TTypeInfo& PrintPagesType()
{
    static const classes::TTypeInfo type = classes::EnumType("TrptPrintPages", {"ppAll", "ppOdd", "ppEven"});
    return type;
}

TrptPrintOptions::TrptPrintOptions()
{
    // Printer has no initializer of its own and gets its text only here.
    Clear();
}

const classes::TClassInfo& TrptPrintOptions::StaticClass()
{
    using O = TrptPrintOptions;
    static const classes::TClassInfo info("TrptPrintOptions", &classes::TPersistent::StaticClass(), [](classes::TClassInfo& c) {
        // The defaults given here equal the values Clear sets; change both together.
        classes::ClassBuilder<O>(c)
            .Property("Copies", &O::Copies).Default(1)
            .Property("Collate", &O::Collate).Default(1)
            .Property("PageNumbers", &O::PageNumbers)
            .Property("Printer", &O::Printer)
            .Property("PrintMode", PrintModeType(), &O::PrintMode).Default(pmDefault)
            .Property("PrintOnSheet", &O::PrintOnSheet).Default(0)
            .Property("PrintPages", PrintPagesType(), &O::PrintPages).Default(ppAll)
            .Property("Reverse", &O::Reverse).Default(0)
            .Property("ShowDialog", &O::ShowDialog).Default(1);
    });
    return info;
}

void TrptPrintOptions::Assign(const classes::TPersistent* source)
{
    // The cast also gives null for a null source, so that too leaves the options unchanged.
    const auto* options = dynamic_cast<const TrptPrintOptions*>(source);
    if (!options)
        return;
    // SheetPageCount is not copied: the target keeps its own.
    Copies = options->Copies;
    Collate = options->Collate;
    PageNumbers = options->PageNumbers;
    Printer = options->Printer;
    PrintMode = options->PrintMode;
    PrintOnSheet = options->PrintOnSheet;
    PrintPages = options->PrintPages;
    Reverse = options->Reverse;
    ShowDialog = options->ShowDialog;
}

void TrptPrintOptions::Clear()
{
    Copies = 1;
    Collate = true;
    PageNumbers.clear();
    // The text is looked up at each call, so it follows what the string table holds at that
    // moment.
    Printer = rptGetResources().Get("prDefault");
    PrintMode = pmDefault;
    PrintOnSheet = 0;
    PrintPages = ppAll;
    Reverse = false;
    ShowDialog = true;
    SheetPageCount = 0;
}

}  // namespace report
