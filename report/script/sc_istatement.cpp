#include "report/script/sc_istatement.h"

#include "report/script/sc_iinterpreter.h"

namespace script {

TscStatement::TscStatement(TscScript* program, std::string sourcePos, std::string unitName)
    : program_(program), sourcePos_(std::move(sourcePos)), unitName_(std::move(unitName))
{
}

TscStatement* TscStatement::AddStatement(std::unique_ptr<TscStatement> statement)
{
    TscStatement* raw = statement.get();
    Add(std::move(statement));
    return raw;
}

void TscStatement::Execute()
{
    TscScript& program = *program_;
    if (program.TerminateRequested())
        return;
    for (int i = 0; i < Count(); ++i) {
        static_cast<TscStatement*>(ItemAt(i))->Execute();
        if (program.BlockEnds())
            return;
    }
}

}  // namespace script
