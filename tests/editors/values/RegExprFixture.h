#pragma once
// Regular expressions compiled from pattern text under the fixed United States locale.

#include "editors/values/clRegExpr.h"

#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>
#include <chrono>
#include <memory>
#include <string>

namespace editorstest {

class RegExprTest : public testing::Test {
protected:
    // How long a compile or a run of steps may take before it counts as never ending: an engine that
    // expands a hostile pattern whole, or backtracks over a long text, takes hours or all the memory
    // there is. How fast a step is, the benchmark measures: a test on a loaded machine cannot.
    static constexpr std::chrono::minutes kNeverEnds{2};

    void SetUp() override { rtl::SetLocaleSource(rtl::FixedLocaleSource::UnitedStates()); }
    void TearDown() override { rtl::SetLocaleSource(nullptr); }

    // Compiles pattern into expression; the refusal's message, which says why (the errors' full texts, one
    // a line), with its lines joined by "; "; empty on success.
    static std::string Compile(editors::TclRegExpr& expression, const std::string& pattern)
    {
        rtl::TStringStream stream(pattern);
        try {
            expression.CompileStream(&stream);
        } catch (const editors::EclRegExprError& error) {
            std::string texts = error.Message();
            for (std::size_t at = texts.find("\r\n"); at != std::string::npos; at = texts.find("\r\n", at))
                texts.replace(at, 2, "; ");
            return texts;
        }
        return {};
    }

    // A compiled expression; the test fails when pattern does not compile.
    std::unique_ptr<editors::TclRegExpr> Compiled(const std::string& pattern)
    {
        auto expression = std::make_unique<editors::TclRegExpr>();
        EXPECT_EQ(Compile(*expression, pattern), "") << pattern;
        return expression;
    }
};

}  // namespace editorstest
