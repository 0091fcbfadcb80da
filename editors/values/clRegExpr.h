#pragma once
// The regular-expression engine behind the regular-expression masks. A pattern compiles into an automaton
// that checks typed text one character at a time: can this character come next, is the text so far a
// complete match, is the automaton back at its start. With AutoInsert it also types the characters the
// pattern forces and takes them out again on a step back, reporting both through its events.

#include "editors/values/clEditError.h"
#include "editors/values/clRegExprLexer.h"

#include "platform/rtl/Method.h"
#include "platform/rtl/Streams.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace editors {

class TclRegExprAutomat;

// A line or column of 0 means that the error has no position.
class TclRegExprError {
public:
    TclRegExprError(std::int32_t line, std::int32_t column, std::string message)
        : Line(line), Column(column), Message(std::move(message))
    {
    }
    // "Line2, Char4: message"; without the column part when the column is not above 0, the message alone
    // when the line is not.
    std::string FullText() const;

    std::int32_t Line;
    std::int32_t Column;
    std::string Message;
};

class TclRegExprErrors {
public:
    void Add(std::int32_t line, std::int32_t column, std::string message);
    // Every error's full text, each on a line of its own (CR LF between them).
    std::string FullTexts() const;
    void Clear() { items_.clear(); }
    int Count() const { return int(items_.size()); }
    const TclRegExprError& Item(int index) const { return *items_[size_t(index)]; }

private:
    std::vector<std::unique_ptr<TclRegExprError>> items_;
};

// A failed compile, whose message says why: the errors' full texts. The list is the expression's own
// and is valid until it is cleared or freed.
class EclRegExprError : public EclEditError {
public:
    explicit EclRegExprError(const TclRegExprErrors* errors) : EclEditError(errors->FullTexts()), errors_(errors) {}
    const char* ClassName() const noexcept override { return "EclRegExprError"; }
    const TclRegExprErrors* Errors() const { return errors_; }

private:
    const TclRegExprErrors* errors_;
};

using TclForcedInsertEvent = rtl::Method<void(char)>;
using TclForcedRemoveEvent = rtl::Method<void()>;

class TclRegExpr {
public:
    TclRegExpr();
    ~TclRegExpr();
    TclRegExpr(const TclRegExpr&) = delete;
    TclRegExpr& operator=(const TclRegExpr&) = delete;

    // Raises EclRegExprError, with every error recorded, when the pattern does not compile.
    void CompileStream(rtl::TStream* stream);
    bool HasCompiled() const { return compiled_; }
    // The engine's copy of the pattern when compiled, else null.
    rtl::TMemoryStream* CompiledSource() { return compiled_ ? &source_ : nullptr; }

    // Feeds one character, which ignoring case may rewrite to the pattern's letter case.
    bool Advance(char& c);
    // Feeds every character of text, skipping those refused; accepted gets the ones taken, as typed.
    void AdvanceText(const std::string& text, std::string& accepted);
    bool StepBack();
    void Rewind();
    bool AtAcceptState();
    bool AtInitialState();
    void ClearAll();

    bool AutoInsert() const { return autoInsert_; }
    void SetAutoInsert(bool value);
    const TclRegExprErrors& Errors() const { return errors_; }

    bool IgnoreCase = false;
    TclForcedRemoveEvent OnForcedRemove;
    TclForcedInsertEvent OnForcedInsert;

private:
    friend class TclRegExprAutomat;

    void RequireCompiled() const;
    [[noreturn]] void RaiseErrors() const;
    void CopySource(rtl::TStream* stream);
    void Build();

    std::unique_ptr<TclRegExprAutomat> automat_;
    bool compiled_ = false;
    TclRegExprErrors errors_;
    bool firstCompile_ = true;
    TclLexems lexems_;
    rtl::TMemoryStream source_;
    bool autoInsert_ = false;
};

}  // namespace editors
