/*
 * Compiles a pattern from a stream and then follows input through it one character at a time.
 * CompileStream copies the source, splits it into lexems, parses them and builds the automaton,
 * which holds the current position; the stepping and state methods forward to it. Errors from each
 * stage gather in one list and are raised before the next stage starts. Until a compile succeeds,
 * every method that needs the automaton throws.
 */
#include "editors/values/clRegExpr.h"

#include "editors/values/clRegExprAutomat.h"
#include "editors/values/clRegExprParser.h"

namespace editors {

std::string TclRegExprError::FullText() const
{
    if (Line <= 0)
        return Message;
    std::string text = "Line" + std::to_string(Line);
    if (Column > 0)
        text += ", Char" + std::to_string(Column);
    return text + ": " + Message;
}

void TclRegExprErrors::Add(std::int32_t line, std::int32_t column, std::string message)
{
    items_.push_back(std::make_unique<TclRegExprError>(line, column, std::move(message)));
}

std::string TclRegExprErrors::FullTexts() const
{
    std::string texts;
    for (const std::unique_ptr<TclRegExprError>& error : items_) {
        texts += (texts.empty() ? "" : "\r\n") + error->FullText();
    }
    return texts;
}

TclRegExpr::TclRegExpr() = default;

TclRegExpr::~TclRegExpr()
{
    ClearAll();
}

void TclRegExpr::RequireCompiled() const
{
    if (!compiled_)
        throw EclEditError("Regular expression is not compiled");
}

void TclRegExpr::RaiseErrors() const
{
    throw EclRegExprError(&errors_);
}

// A null stream is thrown into the same handler as a failing copy, so both give one error and an
// empty source.
void TclRegExpr::CopySource(rtl::TStream* stream)
{
    try {
        if (!stream)
            throw rtl::EStreamError("no stream");
        source_.CopyFrom(*stream, 0);
    } catch (const rtl::Exception&) {
        source_.Clear();
        errors_.Add(0, 0, "The source stream is not assigned");
        RaiseErrors();
    }
}

void TclRegExpr::CompileStream(rtl::TStream* stream)
{
    if (!firstCompile_)
        ClearAll();
    firstCompile_ = false;
    CopySource(stream);
    // The view points into source_, which must stay unchanged until the lexems are read.
    const std::string_view pattern(source_.Memory(), size_t(source_.Size()));
    // Starts true, so an empty source is refused like one made only of blanks.
    bool blank = true;
    for (char c : pattern)
        blank = blank && clIsBlank(c);
    if (blank) {
        errors_.Add(0, 0, "The source stream is empty");
        RaiseErrors();
    }
    clReadLexems(pattern, lexems_, errors_);
    if (errors_.Count() > 0)
        RaiseErrors();
    Build();
    // Set only after Build returns, so a failed compile leaves the object uncompiled.
    compiled_ = true;
    if (autoInsert_)
        automat_->InsertForced();
}

void TclRegExpr::Build()
{
    std::unique_ptr<TclRegExprParserAlts> alternatives = clParseLexems(lexems_, errors_);
    if (errors_.Count() > 0)
        RaiseErrors();
    automat_ = std::make_unique<TclRegExprAutomat>(*this, std::move(alternatives));
}

bool TclRegExpr::Advance(char& c)
{
    RequireCompiled();
    if (!automat_->Step(c, IgnoreCase))
        return false;
    if (autoInsert_)
        automat_->InsertForced();
    return true;
}

// Feeds from the current position without rewinding, and a refused character is skipped, not the
// end of the run. The two strings must be different objects, since accepted is cleared first.
void TclRegExpr::AdvanceText(const std::string& text, std::string& accepted)
{
    RequireCompiled();
    accepted.clear();
    for (char c : text) {
        // Step takes its character by reference, so it gets a copy and accepted receives the
        // character as given.
        char fed = c;
        if (automat_->Step(fed, IgnoreCase))
            accepted += c;
    }
}

bool TclRegExpr::StepBack()
{
    RequireCompiled();
    // Forced insertions are removed before the step, and none are made again here.
    if (autoInsert_)
        automat_->RemoveForced();
    return automat_->StepBack();
}

void TclRegExpr::Rewind()
{
    RequireCompiled();
    automat_->Rewind();
}

bool TclRegExpr::AtAcceptState()
{
    RequireCompiled();
    return automat_->AtAcceptState();
}

bool TclRegExpr::AtInitialState()
{
    RequireCompiled();
    return automat_->AtInitialState();
}

void TclRegExpr::SetAutoInsert(bool value)
{
    autoInsert_ = value;
    // Before a compile only the flag is kept, and CompileStream acts on it.
    if (value && compiled_)
        automat_->InsertForced();
}

void TclRegExpr::ClearAll()
{
    source_.Clear();
    errors_.Clear();
    lexems_.Clear();
    automat_.reset();
    compiled_ = false;
}

}  // namespace editors
