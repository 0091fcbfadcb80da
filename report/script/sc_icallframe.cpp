/*
 * Copies a procedure's local values into a heap vector and later moves them back into the same
 * variables, matched by their position in the locals list.
 */
#include "report/script/sc_icallframe.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace script {

void TscCallFrame::SaveAny(TscProcVariable& proc)
{
    const std::vector<TscProcVariable::Local>& locals = proc.Locals();
    many_ = std::make_unique<std::vector<rtl::Variant>>();
    many_->reserve(locals.size());
    for (const TscProcVariable::Local& local : locals)
        many_->push_back(*local.value);
    // Set last, so an exception while the values are copied leaves no procedure recorded to put
    // back.
    proc_ = &proc;
}

void TscCallFrame::PutBackAny()
{
    const std::vector<TscProcVariable::Local>& locals = proc_->locals_;
    // Locals may have been added since: with 3 values kept and 5 locals now, the first 3 are
    // restored and the other 2 keep what they hold.
    const std::size_t restored = std::min(many_->size(), locals.size());
    for (std::size_t i = 0; i < restored; ++i)
        *locals[i].value = std::move((*many_)[i]);
    many_.reset();
    proc_ = nullptr;
}

}  // namespace script
