/*
 * Gives a statement block its child list, its run through RunBlock, and the reporting of errors to
 * the outermost script.
 */
#include "report/script/sc_istatement.h"

#include "report/script/sc_iinterpreter.h"

#include <exception>

namespace script {

TscStatement::TscStatement(TscScript* program, std::string sourcePos, std::string unitName)
    : program_(program), sourcePos_(std::move(sourcePos)), unitName_(std::move(unitName))
{
}

TscStatement* TscStatement::AddStatement(std::unique_ptr<TscStatement> statement)
{
    // Taken before the move, after which statement no longer holds the pointer.
    TscStatement* raw = statement.get();
    Add(std::move(statement));
    return raw;
}

void TscStatement::Execute()
{
    RunBlock();
}

void TscStatement::OutOfMemory() const
{
    // Thrown and caught here because NoteError reads std::current_exception, which is null outside
    // a handler.
    try {
        throw rtl::EOutOfMemory("Out of memory");
    } catch (...) {
        NoteError();
        throw;
    }
}

void TscStatement::NoteError() const noexcept
{
    TscScript* outermost = program_;
    while (outermost->ParentScript())
        outermost = outermost->ParentScript();
    outermost->NoteRunError(std::current_exception(), *this);
}

}  // namespace script
