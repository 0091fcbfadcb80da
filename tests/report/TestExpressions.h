/*
 * Evaluates an expression by recursive descent directly over its text, computing variants on the
 * way without building a tree. EvaluateTestExpression starts a parser, whose methods call each
 * other from the loosest operator to the tightest and share one cursor, at_, which each leaves
 * behind the text it consumed. Names lead out of the parser: fields to a data set of the report,
 * totals and line numbers to its engine, page numbers to its preview pages. A fault travels up as
 * TestExpressionError and becomes a recorded message only in EvaluateTestExpression.
 */
#pragma once
// What the engine's tests need of report expressions, evaluated as the report's expression evaluation
// would: data fields (Data."Amount"), numbers, 'quoted' texts, + - * / = <> and parentheses, the system
// variables Page, Page#, TotalPages, TotalPages#, Line and Line#, and SUM, AVG, MIN, MAX and COUNT,
// which ask the engine for the total. Anything else is "Error in expression", added to the report's
// Errors (after the current object's name) and raised. Data come from TestTable, a table of values
// behind a user data set.

#include "platform/rtl/Collation.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/StringUtils.h"
#include "report/engine/rptAggregate.h"
#include "report/model/datasets/rptDataSet.h"
#include "report/model/datasets/rptUserDataSet.h"
#include "report/model/rptBand.h"
#include "report/model/rptCustomEngine.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/rptEngineOptions.h"
#include "report/model/rptReport.h"

#include <cctype>
#include <charconv>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace report_test {

// A user data set that counts the runs it took part in.
class CountingDataSet : public report::TrptUserDataSet {
public:
    using TrptUserDataSet::TrptUserDataSet;
    // Starts and ends are counted apart, so a test can see a run that was opened and not closed,
    // such as begun 2 and ended 1.
    void BeginRun() override { ++begun; }
    void EndRun() override { ++ended; }
    int begun = 0;
    int ended = 0;
};

// Rows of values under field names, read through a user data set that counts them. The data set
// belongs to owner, or to the table when there is none.
class TestTable {
public:
    TestTable(classes::TComponent* owner, const std::string& name, std::vector<std::string> fields,
              std::vector<std::vector<rtl::Variant>> rows)
        : fields_(std::move(fields)), rows_(std::move(rows)), dataSet_(new CountingDataSet(owner))
    {
        // Without an owner no component would free the data set, so the table takes it. With an
        // owner owned_ stays empty, which prevents a second delete.
        if (!owner)
            owned_.reset(dataSet_);
        dataSet_->SetName(name);
        for (const std::string& field : fields_)
            dataSet_->Fields()->Add(field);
        dataSet_->RangeEnd = report::reCount;
        // Taken once, here; rows_ is not changed afterwards. Four rows make the data set end after
        // four records.
        dataSet_->RangeEndCount = int(rows_.size());
        // The handler is bound to this object, so the table must stay at its address and live as
        // long as values are read through the data set.
        dataSet_->OnNewGetValue = rtl::MethodOf<&TestTable::GetValue>(this);
    }

    CountingDataSet& DataSet() const { return *dataSet_; }
    const std::vector<std::vector<rtl::Variant>>& Rows() const { return rows_; }

private:
    void GetValue(classes::TObject*, const std::string& field, rtl::Variant& value)
    {
        // RecNo is used as a zero-based row index. Outside the rows the method returns early and
        // value keeps what the caller put in it.
        const int record = dataSet_->RecNo;
        if (record < 0 || record >= int(rows_.size()))
            return;
        // Field names match without regard to case. The row is indexed by the field's position, so
        // every row must hold a value for each field name.
        for (std::size_t i = 0; i < fields_.size(); ++i)
            if (rtl::SameText(fields_[i], field))
                value = rows_[std::size_t(record)][i];
    }

    std::vector<std::string> fields_;
    std::vector<std::vector<rtl::Variant>> rows_;
    CountingDataSet* dataSet_;
    // Declared last and so destroyed first, while the names and rows that GetValue reads still
    // exist.
    std::unique_ptr<CountingDataSet> owned_;
};

// A type of its own lets EvaluateTestExpression catch the parser's faults alone; other exceptions,
// such as those from the engine, pass through unchanged.
class TestExpressionError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// One evaluation of one expression.
class TestExpressionParser {
public:
    // The text is viewed, not copied, so the caller's string must outlive the parser.
    TestExpressionParser(report::TrptReport& report, std::string_view text) : report_(report), text_(text) {}

    rtl::Variant Evaluate()
    {
        rtl::Variant value = Comparison();
        SkipBlanks();
        // Leftover text is a fault: in "1 2" the parser returns 1 with the cursor on the 2.
        if (at_ != text_.size())
            Fail();
        return value;
    }

private:
    [[noreturn]] void Fail() { throw TestExpressionError("Error in expression"); }

    void SkipBlanks()
    {
        while (at_ < text_.size() && text_[at_] == ' ')
            ++at_;
    }
    // Consumes what if it comes next. Without a match only blanks have been skipped, so callers
    // can try one operator after another.
    bool Take(std::string_view what)
    {
        SkipBlanks();
        if (text_.substr(at_).starts_with(what)) {
            at_ += what.size();
            return true;
        }
        return false;
    }

    rtl::Variant Comparison()
    {
        // At most one comparison is read at a level. In "1 = 1 = 1" the second sign is left over
        // and Evaluate fails on it; parentheses allow another.
        rtl::Variant left = Sum();
        if (Take("<>"))
            return rtl::Variant(!(left == Sum()));
        if (Take("="))
            return rtl::Variant(left == Sum());
        return left;
    }
    rtl::Variant Sum()
    {
        // The loop groups from the left, so 7 - 2 - 1 is 5 - 1 = 4. Operands come from Product, so
        // 2 + 3 * 4 adds 12 to 2.
        rtl::Variant value = Product();
        for (;;) {
            if (Take("+"))
                value = value + Product();
            else if (Take("-"))
                value = value - Product();
            else
                return value;
        }
    }
    rtl::Variant Product()
    {
        rtl::Variant value = Factor();
        for (;;) {
            if (Take("*"))
                value = value * Factor();
            else if (Take("/"))
                value = value / Factor();
            else
                return value;
        }
    }
    rtl::Variant Factor()
    {
        SkipBlanks();
        if (at_ >= text_.size())
            Fail();
        // Stays correct after the failed Takes below, because the blanks are already skipped and a
        // failed Take then leaves the cursor alone.
        const char c = text_[at_];
        // The sign applies to the next factor only: -2 * 3 negates 2 and then multiplies.
        if (Take("-"))
            return -Factor();
        if (Take("(")) {
            rtl::Variant value = Comparison();
            if (!Take(")"))
                Fail();
            return value;
        }
        if (c == '\'') {
            // The text ends at the next quote and there is no escape for one: 'a''b' gives a, and
            // the rest makes Evaluate fail.
            const std::size_t close = text_.find('\'', at_ + 1);
            if (close == std::string_view::npos)
                Fail();
            std::string text(text_.substr(at_ + 1, close - at_ - 1));
            at_ = close + 1;
            return rtl::Variant(text);
        }
        // The cast is required, since isdigit is undefined for negative char values, which bytes
        // above 127 can be.
        if (std::isdigit(static_cast<unsigned char>(c)))
            return Number();
        return Name();
    }
    rtl::Variant Number()
    {
        const std::size_t start = at_;
        while (at_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[at_])) || text_[at_] == '.'))
            ++at_;
        const std::string_view digits = text_.substr(start, at_ - start);
        // The point decides the type: 2 becomes an integer variant and 2.5 a double.
        if (digits.find('.') == std::string_view::npos)
            return rtl::Variant(rtl::StrToInt(digits));
        double value = 0;
        if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc())
            Fail();
        return rtl::Variant(value);
    }
    rtl::Variant Name()
    {
        const std::size_t start = at_;
        while (at_ < text_.size()
               && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_' || text_[at_] == '#'))
            ++at_;
        const std::string name(text_.substr(start, at_ - start));
        if (name.empty())
            Fail();
        // Only looks ahead; the cursor stays on the point, which is why Field counts its offsets
        // from there.
        if (text_.substr(at_).starts_with(".\""))
            return Field(name);
        // Totals are recognised in any case, such as max, but system variables are compared as
        // written, so page is not Page.
        const std::string upper = rtl::UpperCase(name);
        if (upper == "SUM" || upper == "AVG" || upper == "MIN" || upper == "MAX" || upper == "COUNT") {
            if (at_ >= text_.size() || text_[at_] != '(')
                Fail();
            return Aggregate(upper);
        }
        return SystemVariable(name);
    }
    rtl::Variant Field(const std::string& alias)
    {
        // For Data."Amount" the cursor is at 4, the field name starts at 6 and the closing quote
        // is at 12, giving 12 - 4 - 2 = 6 characters.
        const std::size_t close = text_.find('"', at_ + 2);
        if (close == std::string_view::npos)
            Fail();
        const std::string field(text_.substr(at_ + 2, close - at_ - 2));
        at_ = close + 1;
        report::TrptDataSet* data = report_.GetDataset(alias);
        if (!data)
            Fail();
        rtl::Variant value = data->GetValue(field);
        // With ConvertNulls on, Null becomes the empty value of the field's type: 0, an empty text
        // or False. A type outside these three keeps Null.
        if (value.IsNull() && report_.EngineOptions()->ConvertNulls) {
            switch (data->GetFieldType(field)) {
            case report::fftNumeric: return rtl::Variant(0);
            case report::fftString: return rtl::Variant(std::string());
            case report::fftBoolean: return rtl::Variant(false);
            }
        }
        return value;
    }
    rtl::Variant Aggregate(const std::string& name)
    {
        std::size_t end = 0;
        std::vector<std::string> arguments = report::rptSplitArguments(text_, at_, 3, end);
        if (end >= text_.size())
            Fail();
        at_ = end + 1;
        // Omitted arguments become empty strings, so the indexing below stays in range.
        arguments.resize(3);
        const bool count = name == "COUNT";
        const std::string expression = count ? std::string() : rtl::Trim(arguments[0]);
        // COUNT takes no expression, so its arguments move one place forward: in
        // COUNT(MasterData1, 1) the band is argument 0 and the flags are argument 1. The
        // expression goes to the engine as text and is not evaluated here.
        const std::string bandName = rtl::Trim(arguments[count ? 0 : 1]);
        const std::string flags = rtl::Trim(arguments[count ? 1 : 2]);
        report::TrptBand* band = nullptr;
        // An empty name leaves band null for the engine to handle; a name that finds nothing, or
        // an object that is not a band, is a fault.
        if (!bandName.empty() && !(band = dynamic_cast<report::TrptBand*>(report_.FindObject(bandName))))
            Fail();
        report::TrptCustomEngine* engine = report_.Engine();
        if (!engine)
            Fail();
        return engine->GetAggregateValue(name, expression, band, flags.empty() ? 0 : rtl::StrToInt(flags));
    }
    rtl::Variant SystemVariable(const std::string& name)
    {
        report::TrptCustomEngine* engine = report_.Engine();
        if (!engine)
            Fail();
        if (name == "Line")
            return rtl::Variant(engine->LineNumber);
        if (name == "Line#")
            return rtl::Variant(engine->LineThroughNumber);
        if (name == "TotalPages#")
            return rtl::Variant(engine->TotalPages());
        return PageVariable(name);
    }
    rtl::Variant PageVariable(const std::string& name);

    report::TrptReport& report_;
    std::string_view text_;
    std::size_t at_ = 0;
};

inline rtl::Variant TestExpressionParser::PageVariable(const std::string& name)
{
    report::TrptCustomPreviewPages* pages = report_.PreviewPages();
    if (!pages)
        Fail();
    // Counted as the script binding counts them: a view that read it is filled again on a new page.
    if ((name == "Page" || name == "Page#") && report_.Engine())
        ++report_.Engine()->PageNumberReads;
    if (name == "Page")
        return rtl::Variant(pages->GetLogicalPageNo());
    // WorkPage counts from 0, so the first page gives 1.
    if (name == "Page#")
        return rtl::Variant(pages->WorkPage + 1);
    if (name == "TotalPages")
        return rtl::Variant(pages->GetLogicalTotalPages());
    // Unknown names end here; Fail never returns, so the function needs no value after it.
    Fail();
}

// The value of the expression; a faulty one is reported as the report's Calc reports it.
inline rtl::Variant EvaluateTestExpression(report::TrptReport& report, const std::string& expression)
{
    try {
        return TestExpressionParser(report, expression).Evaluate();
    } catch (const TestExpressionError&) {
        std::string message = "Error in expression '" + expression + "'";
        if (!report.CurObject.empty())
            message = report.CurObject + ": " + message;
        report.Errors().Add(message);
        // Raised as the base exception, so if this evaluation runs inside another one, the outer
        // catch does not match it and the message is recorded once.
        throw rtl::Exception(message);
    }
}

}  // namespace report_test
