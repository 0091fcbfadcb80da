#pragma once
// Access paths of a script: a variable, a chain of members, calls and indexes. One designator per
// path, one part per step; each part names the item it reaches and holds that step's argument
// expressions. Also the accessors of array elements and string characters, and set constructors.

#include "platform/rtl/Variant.h"
#include "report/script/sc_imembers.h"
#include "report/script/sc_ivariables.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace script {

class TscCallFrame;
class TscCustomExpression;
class TscDesignator;

class TscDesignatorItem : public TscItemList {
public:
    // What the referenced item is, for the steps of a run.
    struct Kinds {
        TscDesignator* nested = nullptr;
        TscProcVariable* proc = nullptr;
        TscCustomHelper* member = nullptr;
        TscMethodHelper* method = nullptr;
        // The element accessor of a Variant array.
        bool arrayElement = false;
        // A variable or parameter, whose array an element accessor after it reaches where it is stored.
        bool stored = false;
        // A var parameter takes an argument of this part, whose value goes back after the call.
        bool writesBack = false;
        // The arguments that reach parameters: as many as both the part and the item have.
        int arguments = 0;
        // The plain variables whose texts a host function that changes them in place takes over, by
        // argument (TscMethodHelper::ChangesTextsInPlace).
        static constexpr int MostHandedOver = 2;
        std::pair<int, TscCustomVariable*> handedOver[MostHandedOver] = {};
        int handedOverCount = 0;
        bool HandsOver(int argument) const
        {
            for (int n = 0; n < handedOverCount; ++n)
                if (handedOver[n].first == argument)
                    return true;
            return false;
        }
    };

    // Every part names an item.
    TscDesignatorItem(TscCustomVariable& ref, std::string sourcePos);

    TscCustomExpression* Args(int index) const;
    // Args without the index check, for an index below ItemKinds().arguments (sc_icallframe.h).
    inline TscCustomExpression* ArgAt(int index) const;
    void AddArg(std::unique_ptr<TscCustomExpression> arg);
    // Bracket arguments were attached to an indexed property.
    bool Indexed() const { return indexed_; }
    void SetIndexed(bool indexed) { indexed_ = indexed; }
    // Never null.
    TscCustomVariable* Ref() const { return ref_; }
    // Worked out at the first run and kept: the item a part names no longer changes then.
    const Kinds& ItemKinds() { return classified_ ? kinds_ : Classify(); }
    const std::string& SourcePos() const { return sourcePos_; }

private:
    const Kinds& Classify();

    bool indexed_ = false;
    TscCustomVariable* ref_;
    std::string sourcePos_;
    bool classified_ = false;
    Kinds kinds_;
};

class TscDesignator : public TscCustomVariable {
public:
    enum TscDesignatorKind : std::uint8_t { dkGeneral = 0, dkVariable = 1, dkStringChar = 2, dkArrayElement = 3 };

    explicit TscDesignator(TscScript* program);
    ~TscDesignator() override;

    rtl::Variant EvaluateValue() override { return Calculate(rtl::Variant::Null(), false); }
    void AssignValue(const rtl::Variant& value) override { Calculate(value, true); }

    TscDesignatorItem* Parts(int index) const { return static_cast<TscDesignatorItem*>(Items(index)); }
    TscDesignatorItem* AddPart(std::unique_ptr<TscDesignatorItem> part);
    // Drops the last part.
    void DropLastPart();
    // Type, read-only flag and kind from the parts.
    void Settle();
    // Takes the other's parts and what Settle found.
    void TakeOver(TscDesignator& other);
    rtl::Variant Calculate(const rtl::Variant& value, bool assign)
    {
        return CalculateFrom(nullptr, rtl::Variant::Null(), value, assign);
    }
    // Calculate for steps that follow a value the path before them came to (late steps, sc_ilatepath.h):
    // the first part's parent is previous, with that value.
    rtl::Variant CalculateFrom(TscCustomVariable* previous, rtl::Variant start, const rtl::Variant& value, bool assign);

    TscDesignatorKind Kind() const { return kind_; }
    // The item the path reads as it stands, without the general steps: the target of a single
    // variable, or the parameter a path of that one step names (the steps come to its own value);
    // null otherwise.
    TscCustomVariable* DirectItem() const;
    // The script procedure the path calls when the path is that one call; null
    // otherwise. Read when the program is built, so a run calls it without the general steps.
    TscProcVariable* BoundCall() const;
    // One call of proc with the part's arguments: the steps of Calculate for that part. The usual call,
    // of one argument, is made inline (sc_icallframe.h), so the node or path calling it holds the call
    // in its own native frame: a script recursion nests fewer of them.
    [[gnu::always_inline]] inline rtl::Variant Call(TscDesignatorItem& part, TscProcVariable& proc, bool resultWanted);
    // The host function the path calls when it is that one call; null otherwise.
    TscMethodHelper* BoundHostCall() const;
    // One call of a host function that stands first in the path, with the part's arguments: the
    // steps of Calculate for that part.
    rtl::Variant CallHost(TscDesignatorItem& part, TscMethodHelper& method, bool resultWanted);
    TscScript* Program() const { return program_; }
    TscCustomVariable* IndexData() const { return indexData_; }
    TscDesignatorItem* IndexPart() const { return indexPart_; }

private:
    // The calls of other argument counts, and of a procedure that takes its arguments' source texts.
    rtl::Variant CallGeneral(TscDesignatorItem& part, TscProcVariable& proc, bool resultWanted);
    // The body's run once the frame holds the caller's locals and the parameters have their values.
    [[gnu::always_inline]] inline rtl::Variant RunCall(TscDesignatorItem& part, TscProcVariable& proc,
                                                       TscCallFrame& frame, bool resultWanted);
    // Out of line: the usual call passes nothing back and keeps a smaller frame.
    [[gnu::noinline]] static void WriteBackFromFrame(TscDesignatorItem& part, TscProcVariable& proc,
                                                     TscCallFrame& frame);
    void AssignArguments(TscDesignatorItem& part, TscCustomVariable& item);
    // A host function that stands first in the path is readied for its call: it stands on no value, in
    // the path's program.
    void StandOnNothing(TscMethodHelper& method, bool resultWanted);
    void WriteBack(TscDesignatorItem& part, TscCustomVariable& item);

    TscDesignatorKind kind_ = dkGeneral;
    TscScript* program_;
    TscCustomVariable* indexData_ = nullptr;
    TscDesignatorItem* indexPart_ = nullptr;
};

class TscVariableDesignator : public TscDesignator {
public:
    using TscDesignator::TscDesignator;
    rtl::Variant EvaluateValue() override { return TargetItem()->EvaluateValue(); }
    void AssignValue(const rtl::Variant& value) override { TargetItem()->AssignValue(value); }
};

class TscStringDesignator : public TscDesignator {
public:
    using TscDesignator::TscDesignator;
    rtl::Variant EvaluateValue() override;
    void AssignValue(const rtl::Variant& value) override;

private:
    std::size_t CharIndex();
};

class TscArrayDesignator : public TscDesignator {
public:
    using TscDesignator::TscDesignator;
    rtl::Variant EvaluateValue() override;
    void AssignValue(const rtl::Variant& value) override;

private:
    void Prepare();
};

// The element accessor of a Variant-array variable; dimensions -1: the rank is the array's own. Indexes
// past the array's rank reach into the element the others give: a C-like "a[0][1]" is a[0, 1], the
// element 1 of the array a[0] holds when a has one dimension.
class TscArrayHelper : public TscCustomHelper {
public:
    TscArrayHelper(std::string name, int dimensions, TscVarType type, std::string typeName, TscScript* program);
    rtl::Variant EvaluateValue() override;
    void AssignValue(const rtl::Variant& value) override;
    int Dimensions() const { return dimensions_; }
    // The variable or parameter whose array holds the element the accessor stands at, with the indexes
    // given; null when the array is a copy (a member's, a call's) or has more dimensions than indexes
    // the accessor takes.
    TscCustomVariable* Place(std::vector<int>& indexes) const;
    // The element the indexes lead to, rank by rank; Null where a value on the way is no array of one to
    // three dimensions (which is then left as it is).
    static rtl::Variant Element(const rtl::Variant& array, std::span<const int> indexes);
    static void PutElement(rtl::Variant& array, std::span<const int> indexes, const rtl::Variant& value);

private:
    // The indexes given, in order (a rank-free accessor's up to the last one given); false for an array
    // of more dimensions than the accessor takes indexes.
    bool Given(const rtl::Variant& array, std::vector<int>& given) const;
    // The array of the parent: a variable's or parameter's where it is stored, anything else's as a
    // copy made in copy.
    rtl::Variant* Array(rtl::Variant& copy);

    int dimensions_;
};

// A character of a text reached through a member or a Variant.
class TscStringHelper : public TscCustomHelper {
public:
    explicit TscStringHelper(TscScript* program);
    rtl::Variant EvaluateValue() override;
    void AssignValue(const rtl::Variant& value) override;
};

// A set constructor: its list holds element expressions, a null entry standing between the bounds of
// a range.
class TscSetExpression : public TscCustomVariable {
public:
    TscSetExpression();
    rtl::Variant EvaluateValue() override;
    TscCustomVariable* Elements(int index) const { return static_cast<TscCustomVariable*>(Items(index)); }
    void AddElement(std::unique_ptr<TscCustomExpression> element);
    void AddRangeMark();
    bool Contains(const rtl::Variant& value);
};

// "Range check error" unless 1 <= index <= length.
std::size_t CheckedCharIndex(const rtl::Variant& index, std::size_t length);

}  // namespace script
