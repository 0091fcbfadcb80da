/*
 * Finds aggregate calls in memo text, turns each into an item tied to a data band and a holder
 * band, and keeps its totals. Collection walks the band tree down to memos, their expressions and
 * the values of variables they name. During the run AddValue feeds the items by data band, while
 * LookupValue and ResetBand select them by holder band, so one band's records can feed several
 * footers. A lookup has to come before the reset of its holder. The column and the keep state in
 * an item decide which of its totals a record enters.
 */
#include "report/engine/rptAggregate.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/StringUtils.h"
#include "report/model/datasets/rptDataSet.h"
#include "report/model/rptBand.h"
#include "report/model/rptDataBand.h"
#include "report/model/rptReport.h"
#include "report/model/rptReportPage.h"
#include "report/model/rptUtils.h"
#include "report/model/rptVariables.h"
#include "report/model/views/rptMemoView.h"

#include <string>

namespace report {

namespace {

constexpr std::uint8_t kFunctionSum = 0;
// Counts in the header tests for AVG by the literal 1, so this value cannot change alone.
constexpr std::uint8_t kFunctionAvg = 1;
constexpr std::uint8_t kFunctionMin = 2;
constexpr std::uint8_t kFunctionMax = 3;
constexpr std::uint8_t kFunctionCount = 4;

// Characters the scan steps over between tokens. Digits are among them, so a number never starts a
// token, yet EndsScanToken lets them continue one: Total1 stays a single name.
bool IsScanSkipped(unsigned char c)
{
    if ((c >= 1 && c <= 32) || (c >= '0' && c <= '9'))
        return true;
    switch (c) {
    case '!': case '#': case '$': case '%': case '&': case '*': case '+': case ',': case '-': case '.': case '/':
    case '=': case '[': case ']': case '^': case '|':
        return true;
    default:
        return false;
    }
}

// The skipped characters but the digits, and the opening parenthesis.
bool EndsScanToken(unsigned char c)
{
    return c == '(' || (IsScanSkipped(c) && !(c >= '0' && c <= '9'));
}

bool IsAggregateName(const std::string& upper)
{
    return upper == "SUM" || upper == "MIN" || upper == "MAX" || upper == "AVG" || upper == "COUNT";
}

// Any name but the first four comes back as COUNT, so ScanExpression tests IsAggregateName before
// an item is made.
std::uint8_t AggregateKind(const std::string& upperName)
{
    if (upperName == "SUM")
        return kFunctionSum;
    if (upperName == "AVG")
        return kFunctionAvg;
    if (upperName == "MIN")
        return kFunctionMin;
    if (upperName == "MAX")
        return kFunctionMax;
    return kFunctionCount;
}

// The value a total holds with no value shows as 0.
rtl::Variant NullAsZero(const rtl::Variant& value)
{
    return value.IsNull() ? rtl::Variant(0) : value;
}

}  // namespace

// Commas split only at depth 1 and outside quotes: (a, f(1,2), 'x,y') gives three arguments, the
// inner parentheses and quotes kept in the text. A doubled quote inside a literal toggles the
// state twice and so stays within it.
std::vector<std::string> rptSplitArguments(std::string_view text, std::size_t open, std::size_t max, std::size_t& end)
{
    std::vector<std::string> arguments;
    std::string current;
    bool inSingle = false;
    bool inDouble = false;
    int depth = 0;
    std::size_t i = open;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\'' && !inDouble)
            inSingle = !inSingle;
        else if (c == '"' && !inSingle)
            inDouble = !inDouble;
        else if (!inSingle && !inDouble) {
            if (c == '(') {
                if (++depth == 1)
                    continue;
            } else if (c == ')') {
                if (--depth == 0)
                    break;
            } else if (c == ',' && depth == 1) {
                // Arguments past max are dropped, but the walk goes on, since end must still reach
                // the closing parenthesis.
                if (arguments.size() < max)
                    arguments.push_back(current);
                current.clear();
                continue;
            }
        }
        current += c;
    }
    // An empty pair of parentheses gives no arguments, while (a,) gives two, the second empty.
    if (arguments.size() < max && (!current.empty() || !arguments.empty()))
        arguments.push_back(current);
    end = i;
    return arguments;
}

// --- TrptAggregateItem ---

void TrptAggregateItem::ParseAggregate(const std::string& callText, TrptDataBand* defaultBand, TrptCustomMemoView& memo)
{
    const std::size_t open = callText.find('(');
    FunctionCode = AggregateKind(rtl::UpperCase(rtl::Trim(callText.substr(0, open))));
    std::size_t end = 0;
    std::vector<std::string> arguments =
        open == std::string::npos ? std::vector<std::string>() : rptSplitArguments(callText, open, 3, end);
    // Padding to three makes the fixed indexes below valid however few arguments the call has; a
    // missing one reads as empty.
    arguments.resize(3);
    for (std::string& argument : arguments)
        argument = rtl::Trim(argument);
    std::string bandName;
    std::string flagsText;
    // COUNT has no expression, so its band and flags stand one place earlier: COUNT(Band1,1)
    // against SUM(x,Band1,1).
    if (FunctionCode == kFunctionCount) {
        Expression.clear();
        bandName = arguments[0];
        flagsText = arguments[1];
    } else {
        Expression = arguments[0];
        bandName = arguments[1];
        flagsText = arguments[2];
    }
    const int flags = flagsText.empty() ? 0 : rtl::StrToInt(flagsText);
    // The two flags are independent bits: 2 makes a running total that skips hidden records, 3
    // sets both.
    CountInvisible = (flags & 1) != 0;
    RunningTotal = ((flags >> 1) & 1) != 0;
    auto* named = bandName.empty() ? nullptr : dynamic_cast<TrptDataBand*>(report_.FindObject(bandName));
    // A name that finds no object, or finds one that is not a data band, falls back to the default
    // band.
    DataBand = named ? named : defaultBand;
    HolderBand = dynamic_cast<TrptBand*>(memo.Parent());
    // A footer's cell moved into a vertical band still totals for the footer it came from.
    if (HolderBand && HolderBand->Vertical) {
        auto* origin = dynamic_cast<TrptBand*>(memo.OriginBand);
        if (origin) {
            const int kind = origin->BandKindIndex();
            if (kind == 1 || kind == 3 || kind == 5 || kind == 13)
                HolderBand = origin;
        }
    }
    InPageFooter = dynamic_cast<TrptPageFooter*>(HolderBand) != nullptr;
    CallText = callText;
    SourceMemoName = memo.Name();
    ClearTotals();
}

void TrptAggregateItem::Combine(rtl::Variant& value, const rtl::Variant& v) const
{
    // The first value replaces Null instead of being compared with 0, so a MIN over 5 and 7 gives
    // 5. Later Nulls leave the total alone: a SUM of 5, Null and 7 is 12.
    if (value.IsNull()) {
        value = v;
        return;
    }
    if (v.IsNull())
        return;
    switch (FunctionCode) {
    case kFunctionSum:
    case kFunctionAvg:
        value = value + v;
        break;
    case kFunctionMin:
        if (v < value)
            value = v;
        break;
    case kFunctionMax:
        if (v > value)
            value = v;
        break;
    default:
        break;
    }
}

// Adds the record to exactly one place: its vertical column, the kept total of an open block, or
// the plain total.
void TrptAggregateItem::Accumulate()
{
    if (DataBand && !DataBand->Visible() && !CountInvisible)
        return;
    report_.CurObject = SourceMemoName;
    rtl::Variant v = rtl::Variant::Null();
    if (FunctionCode != kFunctionCount) {
        v = report_.Calc(Expression);
        // True enters as the number 1, so a SUM over a condition counts the records that meet it.
        if (v.Type() == rtl::varBoolean && v.ToBoolean())
            v = rtl::Variant(1);
    }
    if (ColumnIndex >= 1) {
        if (ColumnIndex >= kAggregateColumns)
            throw rtl::Exception("Vertical column " + std::to_string(ColumnIndex) + " of "
                                 + (DataBand ? DataBand->Name() : std::string("a band"))
                                 + " is beyond the last a total holds (1000)");
        // Both vectors get all 1001 slots at the first use of a column, so items outside vertical
        // bands never carry them.
        if (ColumnValues.empty()) {
            ColumnValues.assign(kAggregateColumns, rtl::Variant::Null());
            ColumnCounts.assign(kAggregateColumns, 0);
        }
        const auto column = std::size_t(ColumnIndex);
        // A Null value is left out of an average's count but still counts for the other functions;
        // for COUNT, v is always Null here.
        if (Counts(v))
            ++ColumnCounts[column];
        Combine(ColumnValues[column], v);
    } else if (Keeping) {
        if (Counts(v))
            ++KeptCount;
        Combine(KeptValue, v);
    } else {
        // The state before this record is saved for UndoLast. Just one step is held, so a second
        // undo in a row changes nothing.
        PreviousCount = Count;
        PreviousValue = Value;
        if (Counts(v))
            ++Count;
        Combine(Value, v);
    }
}

rtl::Variant TrptAggregateItem::Evaluate() const
{
    const bool inColumn = !ColumnValues.empty() && ColumnIndex >= 0 && ColumnIndex < kAggregateColumns;
    const rtl::Variant value = inColumn ? ColumnValues[std::size_t(ColumnIndex)] : Value;
    const std::int32_t count = inColumn ? ColumnCounts[std::size_t(ColumnIndex)] : Count;
    switch (FunctionCode) {
    case kFunctionAvg:
        // The test for a zero count comes before the division. An average over 10, Null and 20 is
        // 30 / 2 = 15, as the Null raised neither sum nor count.
        if (value.IsNull() || count == 0)
            return rtl::Variant(0);
        return NullAsZero(value / rtl::Variant(count));
    case kFunctionCount:
        return rtl::Variant(count);
    default:
        return NullAsZero(value);
    }
}

// The kept total is left untouched, so a page footer printed while a block is open restarts only
// what the page itself has gathered.
void TrptAggregateItem::ClearTotals()
{
    if (RunningTotal && Count != 0)
        return;
    Count = 0;
    Value = rtl::Variant::Null();
    ColumnValues.clear();
    ColumnCounts.clear();
}

void TrptAggregateItem::UndoLast()
{
    Count = PreviousCount;
    Value = PreviousValue;
}

// Blocks do not nest here: a second call while one is open keeps what has been gathered so far.
void TrptAggregateItem::BeginKeep()
{
    if (!InPageFooter || Keeping)
        return;
    Keeping = true;
    KeptCount = 0;
    KeptValue = rtl::Variant::Null();
}

void TrptAggregateItem::FinishKeep()
{
    if (!InPageFooter || !Keeping)
        return;
    Keeping = false;
    // With a page total of 100 and a block adding 7 and 8, a footer printed in between shows 100
    // and resets, and this leaves 15 for the next page.
    Count += KeptCount;
    Combine(Value, KeptValue);
}

// --- TrptAggregateList ---

void TrptAggregateList::CollectPageAggregates(TrptReportPage& page)
{
    for (const std::vector<TrptBand*>* list : {&page.SubBandList, &page.VerticalSubBandList})
        for (TrptBand* band : *list)
            if (auto* data = dynamic_cast<TrptDataBand*>(band))
                CollectDataBand(*data);
    // The page-level footers below take the first band as their default, and front() needs a list
    // that is not empty.
    if (page.SubBandList.empty())
        return;
    // Null when the first band is not a data band; calls in those footers must then name their
    // band to total anything of it.
    auto* first = dynamic_cast<TrptDataBand*>(page.SubBandList.front());
    for (const classes::TClassInfo* kind :
         {&TrptPageFooter::StaticClass(), &TrptColumnFooter::StaticClass(), &TrptReportSummary::StaticClass()})
        CollectBandChain(page.FindBandOfClass(*kind), first);
}

// Group footers total the records of the data band itself, so each header of the run passes this
// band as the default. Detail bands are handled by recursion and become the default for their own
// footers.
void TrptAggregateList::CollectDataBand(TrptDataBand& band)
{
    CollectBandChain(band.FooterBand, &band);
    if (auto* group = dynamic_cast<TrptGroupHeader*>(band.GroupBand))
        for (TrptGroupHeader* header : group->GroupRun)
            CollectBandChain(header->FooterBand, &band);
    for (TrptBand* detail : band.SubBandList)
        if (auto* data = dynamic_cast<TrptDataBand*>(detail))
            CollectDataBand(*data);
    if (band.Vertical)
        CollectBandChain(&band, &band);
}

void TrptAggregateList::CollectBandChain(TrptBand* band, TrptDataBand* defaultBand)
{
    // A child chain is finite (the child setter refuses circles), but a template read without the setter
    // is not trusted: each band is visited once.
    std::set<TrptBand*> seen;
    for (; band && seen.insert(band).second; band = band->Child())
        for (TrptComponent* object : band->Objects())
            if (auto* memo = dynamic_cast<TrptCustomMemoView*>(object))
                AddMemoAggregates(*memo, defaultBand);
}

void TrptAggregateList::AddMemoAggregates(TrptCustomMemoView& memo, TrptDataBand* defaultBand)
{
    if (!memo.AllowExpressions)
        return;
    // The delimiters are one string split at its first comma: "[,]" gives "[" and "]".
    const std::size_t comma = memo.ExpressionDelimiters.find(',');
    if (comma == std::string::npos)
        return;
    const std::string open = memo.ExpressionDelimiters.substr(0, comma);
    const std::string close = memo.ExpressionDelimiters.substr(comma + 1);
    if (open.empty() || close.empty())
        return;
    // The expressions the memo will evaluate, as it finds them.
    rptExpandExpressions(rtl::WideToAnsi(memo.Text()), open, close, [&](const std::string& expression) {
        // The expansion serves only to visit the expressions; the empty replacement and the
        // resulting text are thrown away.
        ScanExpression(expression, defaultBand, memo);
        return std::string();
    });
}

bool TrptAggregateList::ScanVariable(std::string_view text, TrptDataBand* defaultBand, TrptCustomMemoView& memo)
{
    const std::string name(text);
    const int index = report_.Variables()->IndexOf(name);
    if (index >= 0) {
        const std::string key = rtl::AnsiUpperCase(name);
        // The name is held only while its value is being scanned. This stops A naming B naming A,
        // yet lets another memo scan the same variable later.
        if (!scanning_.insert(key).second)
            return true;
        const rtl::Variant& value = report_.Variables()->Items(index)->Value;
        try {
            ScanExpression(value.IsNull() ? std::string() : value.ToString(), defaultBand, memo);
        } catch (...) {
            // Were the name left behind after a failure, later scans would pass over this variable
            // as if it were still open.
            scanning_.erase(key);
            throw;
        }
        scanning_.erase(key);
        return true;
    }
    // A data field, Alias."Field": nothing to scan in it.
    const std::size_t dot = name.find(".\"");
    if (dot != std::string::npos) {
        TrptDataSet* data = report_.GetDataset(rtl::Trim(name.substr(0, dot)));
        // The search starts behind the opening quote, and an empty field name is refused:
        // Orders."Price" qualifies, Orders."" does not.
        const std::size_t close = name.find('"', dot + 2);
        if (data && close != std::string::npos && close > dot + 2)
            return true;
    }
    return false;
}

// The text is first tried whole, so a variable whose name holds spaces or operators is found
// before the scan would cut it up.
void TrptAggregateList::ScanExpression(std::string_view text, TrptDataBand* defaultBand, TrptCustomMemoView& memo)
{
    if (ScanVariable(text, defaultBand, memo))
        return;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (IsScanSkipped(c)) {
            ++i;
        } else if (c == '"' || c == '\'') {
            const std::size_t close = text.find(char(c), i + 1);
            // Names inside a literal are not calls; an unclosed quote ends the scan.
            i = close == std::string_view::npos ? text.size() : close + 1;
        } else if (c == '(' || c == '<') {
            int position = int(i) + 1;
            int start = position;
            const std::string inner =
                rptBracketedText(text, c == '(' ? "(" : "<", c == '(' ? ")" : ">", position, start);
            ScanExpression(inner, defaultBand, memo);
            // At least one character is consumed whatever position comes back, so the loop cannot
            // stall on a bracket.
            i = std::max(std::size_t(position), i + 1);
        } else {
            // Quotes do not end a token, which lets Orders."Price" reach ScanVariable in one
            // piece.
            std::size_t j = i;
            while (j < text.size() && !EndsScanToken(static_cast<unsigned char>(text[j])))
                ++j;
            const std::string_view token = text.substr(i, j - i);
            const std::string upper = rtl::UpperCase(token);
            if (IsAggregateName(upper)) {
                if (j < text.size() && text[j] == '(') {
                    std::size_t end = 0;
                    rptSplitArguments(text, j, 3, end);
                    // When the closing parenthesis is missing, end equals the text's size, and the
                    // call is taken to the last character.
                    const std::size_t last = std::min(end, text.size() - 1);
                    AddAggregate(rtl::Trim(text.substr(i, last - i + 1)), defaultBand, memo);
                    // The scan resumes behind the call, so an aggregate nested in its arguments
                    // gets no item of its own.
                    j = last + 1;
                }
            } else {
                ScanVariable(token, defaultBand, memo);
            }
            i = j;
        }
    }
}

// Equal calls are not merged: each gets an item and accumulates, and LookupValue answers from the
// one collected first.
void TrptAggregateList::AddAggregate(const std::string& callText, TrptDataBand* defaultBand, TrptCustomMemoView& memo)
{
    auto item = std::make_unique<TrptAggregateItem>(report_);
    item->ParseAggregate(callText, defaultBand, memo);
    items_.push_back(std::move(item));
}

void TrptAggregateList::AddValue(TrptBand* band, int column)
{
    for (auto& item : items_)
        if (item->DataBand == band) {
            // The column is set first because Accumulate takes its target from it.
            item->ColumnIndex = column;
            item->Accumulate();
        }
}

void TrptAggregateList::UndoValue(TrptBand* band)
{
    for (auto& item : items_)
        if (item->DataBand == band)
            item->UndoLast();
}

// The arguments must match what ParseAggregate stored: the expression trimmed and compared without
// case, empty for COUNT, and both flag bits equal. A null band accepts an item of any data band.
// Null means no such item, whereas a matching item without values gives 0.
rtl::Variant TrptAggregateList::LookupValue(TrptBand* holder, int column, const std::string& name,
                                            const std::string& expression, TrptBand* band, int flags)
{
    const std::uint8_t kind = AggregateKind(rtl::UpperCase(rtl::Trim(name)));
    const std::string trimmed = rtl::Trim(expression);
    for (auto& item : items_) {
        if (item->HolderBand != holder || item->FunctionCode != kind)
            continue;
        if (!rtl::AnsiSameText(item->Expression, trimmed))
            continue;
        if (band && band != item->DataBand)
            continue;
        if (item->CountInvisible != ((flags & 1) != 0) || item->RunningTotal != (((flags >> 1) & 1) != 0))
            continue;
        item->ColumnIndex = column;
        return item->Evaluate();
    }
    return rtl::Variant::Null();
}

// OutputBand calls this after the band is placed and finished, so a band prepared a second time
// for a new page still finds its totals.
void TrptAggregateList::ResetBand(TrptBand* band)
{
    for (auto& item : items_)
        if (item->HolderBand == band)
            item->ClearTotals();
}

// Goes to every item, but only those in page footers react.
void TrptAggregateList::StartKeeping()
{
    for (auto& item : items_)
        item->BeginKeep();
}

void TrptAggregateList::EndKeeping()
{
    for (auto& item : items_)
        item->FinishKeep();
}

// The fields are cleared directly because ClearTotals would spare a running total that has counted
// records.
void TrptAggregateList::ClearValues()
{
    for (auto& item : items_) {
        item->Count = 0;
        item->Value = rtl::Variant::Null();
        item->ColumnValues.clear();
        item->ColumnCounts.clear();
    }
}

}  // namespace report
