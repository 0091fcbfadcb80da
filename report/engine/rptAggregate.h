#pragma once
// Totals of the aggregate functions SUM, AVG, MIN, MAX and COUNT. A footer is printed after its records
// have gone by, so before a run the memos of footer-like bands are scanned for such calls; each call
// becomes an item that accumulates its expression over the records of its data band, answers the footer
// when it prints and starts again afterwards.

#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace report {

class TrptBand;
class TrptCustomMemoView;
class TrptDataBand;
class TrptReport;
class TrptReportPage;

// The vertical columns a total keeps apart: 0 .. 1000.
inline constexpr int kAggregateColumns = 1001;

class TrptAggregateItem {
public:
    explicit TrptAggregateItem(TrptReport& report) : report_(report) {}

    // 0 SUM, 1 AVG, 2 MIN, 3 MAX, 4 COUNT.
    std::uint8_t FunctionCode = 4;
    TrptDataBand* DataBand = nullptr;
    // Flags bit 0: records count while the data band is hidden.
    bool CountInvisible = false;
    // Flags bit 1: the total is not restarted while it holds values.
    bool RunningTotal = false;
    // The first argument, trimmed; empty for COUNT.
    std::string Expression;
    bool InPageFooter = false;
    // Per vertical column; empty until a vertical column is first used.
    std::vector<rtl::Variant> ColumnValues;
    std::int32_t Count = 0;
    std::vector<std::int32_t> ColumnCounts;
    rtl::Variant Value = rtl::Variant::Null();
    bool Keeping = false;
    std::int32_t PreviousCount = 0;
    rtl::Variant PreviousValue = rtl::Variant::Null();
    std::string SourceMemoName;
    // From the function's name to its closing parenthesis, trimmed.
    std::string CallText;
    // The band holding the memo: values are looked up and restarted by it.
    TrptBand* HolderBand = nullptr;
    std::int32_t KeptCount = 0;
    rtl::Variant KeptValue = rtl::Variant::Null();
    // The vertical column of the next Accumulate or Evaluate; 0 outside vertical bands.
    std::int32_t ColumnIndex = 0;

    // Fills the item from the call's text; bandless calls count the records of defaultBand.
    void ParseAggregate(const std::string& callText, TrptDataBand* defaultBand, TrptCustomMemoView& memo);
    // Adds the current record's value. A column beyond the last one a total holds raises.
    void Accumulate();
    // The total; 0 where it is Null (an average of no values among them).
    rtl::Variant Evaluate() const;
    void ClearTotals();
    void UndoLast();
    // Page totals while a keep-together block is open: what the block adds is held apart until it ends,
    // so rows moved to the next page count there.
    void BeginKeep();
    void FinishKeep();

private:
    // value combined with v as the function does.
    void Combine(rtl::Variant& value, const rtl::Variant& v) const;
    bool Counts(const rtl::Variant& v) const { return FunctionCode != 1 || !v.IsNull(); }

    TrptReport& report_;
};

class TrptAggregateList {
public:
    explicit TrptAggregateList(TrptReport& report) : report_(report) {}

    void Clear() { items_.clear(); }
    int Count() const { return int(items_.size()); }
    TrptAggregateItem& Items(int index) const { return *items_.at(std::size_t(index)); }

    // Creates the items of a page whose band tree is built.
    void CollectPageAggregates(TrptReportPage& page);
    // Every item of band takes the current record (for vertical bands in that column).
    void AddValue(TrptBand* band, int column = 0);
    void UndoValue(TrptBand* band);
    // The value of the first matching item; Null when none matches.
    rtl::Variant LookupValue(TrptBand* holder, int column, const std::string& name, const std::string& expression,
                             TrptBand* band, int flags);
    void ResetBand(TrptBand* band);
    void StartKeeping();
    void EndKeeping();
    // Restarts every total, running ones too.
    void ClearValues();

    // Finds the calls in an expression; public for the tests of the scan.
    void ScanExpression(std::string_view text, TrptDataBand* defaultBand, TrptCustomMemoView& memo);
    void AddMemoAggregates(TrptCustomMemoView& memo, TrptDataBand* defaultBand);

private:
    void CollectDataBand(TrptDataBand& band);
    // The memos of band and of its child chain.
    void CollectBandChain(TrptBand* band, TrptDataBand* defaultBand);
    // Step 1 of the scan: true when text is a variable (whose value was scanned) or a data field.
    bool ScanVariable(std::string_view text, TrptDataBand* defaultBand, TrptCustomMemoView& memo);
    void AddAggregate(const std::string& callText, TrptDataBand* defaultBand, TrptCustomMemoView& memo);

    TrptReport& report_;
    std::vector<std::unique_ptr<TrptAggregateItem>> items_;
    // The variables whose values are being scanned, by upper-case name: one that names itself is not
    // scanned again.
    std::set<std::string> scanning_;
};

// The arguments of a call whose opening parenthesis is at text[open]; at most max, untrimmed. end is the
// index of the closing parenthesis (text's size when it is missing).
std::vector<std::string> rptSplitArguments(std::string_view text, std::size_t open, std::size_t max,
                                           std::size_t& end);

}  // namespace report
