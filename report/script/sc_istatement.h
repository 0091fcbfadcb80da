#pragma once
// A statement block: the main block of a script and the body of every script procedure. Statement
// kinds descend from it and override Execute; control flow travels through the flags of the program.

#include "report/script/sc_ivariables.h"

#include <memory>
#include <string>

namespace script {

class TscStatement : public TscItemList {
public:
    TscStatement(TscScript* program, std::string sourcePos, std::string unitName);

    // Runs the statements in order while the program is not terminating, stopping after one that set
    // break, continue or exit. A block does not notify a line itself.
    virtual void Execute();
    // Execute of the block itself, inline for the statements that run their own blocks
    // (sc_iinterpreter.h).
    [[gnu::always_inline]] inline void RunBlock();

    TscStatement* Statements(int index) const { return static_cast<TscStatement*>(Items(index)); }
    TscStatement* AddStatement(std::unique_ptr<TscStatement> statement);
    // Tells the program's nearest OnRunLine handler that this statement runs (sc_iinterpreter.h).
    inline void NotifyLine();
    // The error under way leaves this statement: the outermost script records where it arose, if no
    // statement nearer to it did.
    void NoteError() const noexcept;
    // The machine's memory ran out in this statement: raises the script's "Out of memory", which its
    // except can catch, noted as an error of this statement.
    [[noreturn]] void OutOfMemory() const;

    TscScript* Program() const { return program_; }
    const std::string& SourcePos() const { return sourcePos_; }
    const std::string& UnitName() const { return unitName_; }

private:
    TscScript* program_;
    std::string sourcePos_;
    std::string unitName_;
};

}  // namespace script
