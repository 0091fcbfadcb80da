#include "report/script/sc_ilatepath.h"

#include "report/script/sc_idesignator.h"
#include "report/script/sc_iilparser.h"
#include "report/script/sc_iinterpreter.h"
#include "report/script/sc_iobjects.h"
#include "report/script/sc_xml.h"

#include <utility>

namespace script {

namespace {

// What the steps are bound by: the class of an object, or one of the kinds of value that have no class.
const void* KindOf(const rtl::Variant& value)
{
    static const char text = 0, array = 0, automation = 0;
    if (value.Type() == rtl::varString || value.Type() == rtl::varOleStr)
        return &text;
    if (value.IsArray())
        return &array;
    if (value.Type() == rtl::varDispatch)
        return &automation;
    const TscInstance instance = InstanceOf(value);
    if (!instance)
        throw EscObjectError("Invalid object reference");
    return instance.scriptClass;
}

}  // namespace

struct TscLatePath::Binding {
    const void* kind;
    // The items the bound steps made (members of automation objects, owned components): they live
    // as long as the steps that name them.
    std::vector<std::unique_ptr<TscCustomVariable>> items;
    std::unique_ptr<TscDesignator> steps;
};

TscLatePath::TscLatePath(std::unique_ptr<TscXMLItem> steps, TscScript& compiling, bool declareVars, TscScript* program)
    : TscCustomHelper(std::string(), fvtVariant, std::string(), program), steps_(std::move(steps)),
      compiling_(compiling), declareVars_(declareVars)
{
}

TscLatePath::~TscLatePath() = default;

TscDesignator& TscLatePath::Bound(const rtl::Variant& value)
{
    const void* kind = KindOf(value);
    for (Binding& binding : bindings_)
        if (binding.kind == kind)
            return *binding.steps;
    Binding binding{kind, {}, nullptr};
    TscILParser builder(compiling_);
    builder.SetDeclareVarsRequired(declareVars_);
    binding.steps = builder.BuildLateSteps(*steps_, *Program(), value, binding.items);
    bindings_.push_back(std::move(binding));
    return *bindings_.back().steps;
}

// The parent is read before the steps run: a step's arguments may run this same path again.
rtl::Variant TscLatePath::EvaluateValue()
{
    TscCustomVariable* parent = ParentItem();
    rtl::Variant value = ParentValue();
    TscDesignator& steps = Bound(value);
    steps.SetResultWanted(ResultWanted());
    return steps.CalculateFrom(parent, std::move(value), rtl::Variant::Null(), false);
}

void TscLatePath::AssignValue(const rtl::Variant& value)
{
    TscCustomVariable* parent = ParentItem();
    rtl::Variant before = ParentValue();
    TscDesignator& steps = Bound(before);
    steps.CalculateFrom(parent, std::move(before), value, true);
}

}  // namespace script
