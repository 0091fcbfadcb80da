// Compiles an arbitrary pattern and types an arbitrary text into it, stepping back and rewinding on the
// way. Input: a flags byte (1 ignore case, 2 auto-insert), the pattern's length in two bytes, the
// pattern, then the text, in which BS steps back and ESC rewinds. A compile either succeeds or raises the
// engine's error with at least one error recorded; stepping back returns to where the automaton was.
// Typing stops once the keys typed and the characters the pattern inserted come to MaxEntered: a mask
// editor holds a line, and each character costs the pattern's live states, so a text typed and retyped
// without end (a long forced tail inserted again at every letter retyped) would pass any time limit.
#include "editors/values/clRegExpr.h"
#include "tests/fuzz/FuzzInput.h"

#include "platform/rtl/FormatSettings.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr int MaxEntered = 256;

struct Typing {
    int inserted = 0;
    int removed = 0;
    void Insert(char) { ++inserted; }
    void Remove() { ++removed; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ByteReader in(data, size);
    const std::uint8_t flags = in.Byte();
    const std::size_t length = (std::size_t(in.Byte()) << 8) | in.Byte();
    std::string pattern;
    for (std::size_t i = 0; i < length && in.More(); ++i)
        pattern += char(in.Byte());
    std::string text;
    while (in.More())
        text += char(in.Byte());

    editors::TclRegExpr expression;
    Typing typing;
    expression.IgnoreCase = (flags & 1) != 0;
    expression.OnForcedInsert = editors::TclForcedInsertEvent::Of<&Typing::Insert>(&typing);
    expression.OnForcedRemove = editors::TclForcedRemoveEvent::Of<&Typing::Remove>(&typing);
    rtl::TStringStream source(pattern);
    try {
        expression.CompileStream(&source);
    } catch (const editors::EclRegExprError& error) {
        fuzz::Check(error.Errors() == &expression.Errors() && expression.Errors().Count() > 0);
        fuzz::Check(!expression.HasCompiled());
        return 0;
    }
    fuzz::Check(expression.Errors().Count() == 0 && expression.AtInitialState());
    expression.SetAutoInsert((flags & 2) != 0);

    std::size_t typed = 0;
    for (; typed < text.size() && int(typed) + typing.inserted < MaxEntered; ++typed) {
        char c = text[typed];
        if (c == '\b') {
            expression.StepBack();
        } else if (c == '\x1B') {
            expression.Rewind();
            fuzz::Check(expression.AtInitialState());
        } else if (expression.Advance(c)) {
            fuzz::Check(!expression.AtInitialState());
        }
    }
    text.resize(typed);
    // Without auto-insert, a step back after an accepted character returns to the same acceptance.
    expression.SetAutoInsert(false);
    expression.Rewind();
    std::string accepted;
    expression.AdvanceText(text, accepted);
    fuzz::Check(accepted.size() <= text.size());
    if (!accepted.empty()) {
        const bool accepting = expression.AtAcceptState();
        char last = accepted.back();
        fuzz::Check(expression.StepBack());
        fuzz::Check(expression.Advance(last));
        fuzz::Check(expression.AtAcceptState() == accepting);
    }
    return 0;
}
