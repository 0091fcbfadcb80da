#pragma once
// Data sets: the cursors a report reads its data through. TrptDataSet is the abstract cursor with its
// record range; TrptUserDataSet (rptUserDataSet.h) gets its values from the application's events;
// TrptCustomDBDataSet and TrptCustomDatabase are the bases of database adapters (none is part of this
// program). Every data set is in the process-wide list (rptGlobalDataSetList.h), where reports find data
// sets of any window by their user name; a report names the data sets it may use in its DataSets
// (rptReportDataSets.h).

#include "platform/rtl/StringList.h"
#include "report/model/datasets/rptDialogComponent.h"
#include "report/model/rptReport.h"

#include <string>

namespace report {

enum TrptRangeBegin { rbFirst, rbCurrent };
enum TrptRangeEnd { reLast, reCurrent, reCount };
enum TrptFieldType { fftNumeric, fftString, fftBoolean };
const classes::TTypeInfo& RangeBeginType();
const classes::TTypeInfo& RangeEndType();

using TrptCheckEOFEvent = rtl::Method<void(classes::TObject* sender, bool& eof)>;
using TrptNewGetValueEvent =
    rtl::Method<void(classes::TObject* sender, const std::string& varName, rtl::Variant& value)>;

class TrptDataSet : public TrptDialogComponent {
public:
    // Joins the process-wide list.
    explicit TrptDataSet(classes::TComponent* owner);
    // Leaves it.
    ~TrptDataSet() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    virtual std::u16string GetDisplayText(const std::string& field);
    virtual int GetDisplayWidth(const std::string& field);
    virtual TrptFieldType GetFieldType(const std::string& field);
    virtual rtl::Variant GetValue(const std::string& field);
    // A name that is empty after trimming raises "prInvProp" and keeps the old one.
    virtual void SetUserName(const std::string& value);
    virtual void BeginRun() {}
    virtual void EndRun() {}
    virtual void Open();
    virtual void Close();
    virtual void First();
    // With RangeEnd reCount the cursor stops on the last of RangeEndCount records.
    virtual void Next();
    virtual void Prior();
    // At the end of a reCount range, then as OnCheckEOF says.
    virtual bool Eof();
    virtual int FieldsCount() { return 0; }
    virtual bool IsBlobField(const std::string&) { return false; }
    // RangeEndCount for a counted range from the first record, else 0.
    virtual int RecordCount();
    virtual void CopyBlobToStream(const std::string&, rtl::TStream&) {}
    virtual void GetFieldList(rtl::TStrings& list);

    // Whether GetFieldList has the field, without regard to case.
    bool HasField(const std::string& field);

    // A new name that is not empty also becomes the user name while that followed the old name.
    void SetName(const std::string& name) override;

    bool Enabled = true;
    TrptRangeBegin RangeBegin = rbFirst;
    TrptRangeEnd RangeEnd = reLast;
    std::int32_t RangeEndCount = 0;
    const std::string& UserName() const { return userName_; }
    int RecNo = 0;
    // The report running with the data set.
    TrptReport* Report = nullptr;
    // Published by the database data sets.
    bool OpenDataSource = true;

    TrptCheckEOFEvent OnCheckEOF;
    classes::TNotifyEvent OnFirst;
    classes::TNotifyEvent OnNext;
    classes::TNotifyEvent OnPrior;
    classes::TNotifyEvent OnOpen;
    classes::TNotifyEvent OnClose;

protected:
    bool atEnd_ = false;

private:
    std::string userName_;
};

}  // namespace report
