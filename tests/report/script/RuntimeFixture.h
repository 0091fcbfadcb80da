#pragma once
// What the runtime's tests share: the script library started for each test, a statement that runs a
// lambda, and script procedures built by hand as the program builder builds them.

#include "platform/rtl/Exceptions.h"
#include "report/script/Script.h"
#include "report/script/sc_iinterpreter.h"
#include "report/script/sc_istatement.h"
#include "report/script/sc_ivariables.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace scripttest {

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override { script::initialize(); }
    void TearDown() override { script::finalize(); }
};

// A statement that notifies its line and, unless the program terminates, runs body.
class LambdaStatement : public script::TscStatement {
public:
    LambdaStatement(script::TscScript* program, std::function<void()> body, std::string pos, std::string unit)
        : script::TscStatement(program, std::move(pos), std::move(unit)), body_(std::move(body))
    {
    }
    void Execute() override
    {
        NotifyLine();
        if (!Program()->TerminateRequested())
            body_();
    }

private:
    std::function<void()> body_;
};

inline void AddStatement(script::TscStatement& block, std::function<void()> body, std::string pos = "1:1",
                         std::string unit = "")
{
    block.AddStatement(std::make_unique<LambdaStatement>(block.Program(), std::move(body), std::move(pos), std::move(unit)));
}

struct Parameter {
    std::string name;
    bool isVar = false;
};

// A procedure (or, with isFunction, a function of resultType) declared in script.
inline script::TscProcVariable* AddProcedure(script::TscScript& script, const std::string& name,
                                             std::initializer_list<Parameter> params = {}, bool isFunction = false,
                                             script::TscVarType resultType = script::fvtVariant)
{
    auto* proc = script.AddItem(name, std::make_unique<script::TscProcVariable>(name, resultType, "", &script, isFunction));
    for (const Parameter& param : params)
        proc->AddParameter(std::make_unique<script::TscParamItem>(param.name, script::fvtVariant, "", false, param.isVar));
    return proc;
}

// The message of the rtl::Exception that call raises, or "(none)".
inline std::string RaisedMessage(const std::function<void()>& call)
{
    try {
        call();
    } catch (const rtl::Exception& e) {
        return e.Message();
    }
    return "(none)";
}

}  // namespace scripttest
