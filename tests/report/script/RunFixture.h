#pragma once
// What the end-to-end tests of the script languages share: a script with the system module, a compile
// and run in one call, and rows of programs with the value one of their variables ends with.

#include "platform/rtl/Variant.h"
#include "report/script/Script.h"
#include "report/script/sc_iinterpreter.h"
#include "tests/report/script/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace scripttest {

class RunTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        RegisterModules();
        script = std::make_unique<script::TscScript>(nullptr);
        script->AddRTTI();
    }
    void TearDown() override
    {
        script.reset();
        RuntimeTest::TearDown();
    }

    // Binding modules of the test, registered before the script takes the modules in.
    virtual void RegisterModules() {}

    // Clears what an earlier compilation added, then compiles text in the language.
    bool Compile(const std::string& language, const std::string& text)
    {
        script->Clear();
        script->SetSyntaxType(language);
        script->Lines().SetText(text);
        return script->Compile();
    }

    // "message at place" of the compilation, or "" when it compiled.
    std::string CompileError(const std::string& language, const std::string& text)
    {
        if (Compile(language, text))
            return "";
        return script->ErrorText() + " at " + script->ErrorPlace();
    }

    rtl::Variant Value(const std::string& name)
    {
        script::TscCustomVariable* item = script->Find(name);
        return item ? item->EvaluateValue() : rtl::Variant("<no " + name + ">");
    }

    struct Program {
        std::string text;
        // The variable read after the run and the text of its value.
        std::string variable;
        std::string expected;
    };

    // Each program compiles, runs, and leaves its variable with the expected value.
    void ExpectRuns(const std::string& language, const std::vector<Program>& programs)
    {
        for (const Program& program : programs) {
            SCOPED_TRACE(language + ": " + program.text);
            ASSERT_TRUE(Compile(language, program.text)) << script->ErrorText() << " at " << script->ErrorPlace();
            try {
                script->Execute();
            } catch (const rtl::Exception& error) {
                ADD_FAILURE() << error.ClassName() << ": " << error.Message();
                continue;
            }
            EXPECT_EQ(rtl::VarToStr(Value(program.variable)), program.expected);
        }
    }

    struct Failure {
        std::string text;
        // "message at line:column".
        std::string expected;
    };

    void ExpectCompileErrors(const std::string& language, const std::vector<Failure>& failures)
    {
        for (const Failure& failure : failures) {
            SCOPED_TRACE(language + ": " + failure.text);
            EXPECT_EQ(CompileError(language, failure.text), failure.expected);
        }
    }

    std::unique_ptr<script::TscScript> script;
};

}  // namespace scripttest
