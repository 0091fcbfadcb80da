/*
 * Gives the engine base class its shared parts: the property list, the calls passed on to the
 * report and the prepared pages, the round of listeners, and the slot holding the function that
 * makes engines. SetEngineFactory has to run before CreateEngine, which otherwise returns null.
 * The anchor calls also work while no prepared pages are linked.
 */
#include "report/model/rptCustomEngine.h"

#include "platform/classes/Reflection.h"
#include "platform/classes/TypeInfo.h"
#include "report/model/detail/FactorySlot.h"
#include "report/model/rptComponent.h"
#include "report/model/rptCustomPreviewPages.h"
#include "report/model/rptReport.h"

namespace report {

namespace {

detail::FactorySlot<TrptEngineFactory>& EngineFactory()
{
    // Built on first use, so a factory can be set during start-up whatever the order in which
    // other statics are built.
    static detail::FactorySlot<TrptEngineFactory> slot;
    return slot;
}

}  // namespace

const classes::TClassInfo& TrptCustomEngine::StaticClass()
{
    using E = TrptCustomEngine;
    static const classes::TClassInfo info("TrptCustomEngine", &classes::TPersistent::StaticClass(), [](classes::TClassInfo& c) {
        // DoublePass gets no setter here: its value is read from the report's options at each
        // call.
        classes::ClassBuilder<E>(c)
            .Property("CurColumn", &E::CurColumn, &E::SetCurColumn)
            .Property("CurVColumn", &E::CurVColumn, &E::SetCurVColumn)
            .Property("CurX", &E::CurX, &E::SetCurX)
            .Property("CurY", &E::CurY, &E::SetCurY)
            .Property("DoublePass", &E::DoublePass)
            .Property("FinalPass", &E::FinalPass, &E::SetFinalPass)
            .Property("PageHeight", &E::PageHeight, &E::SetPageHeight)
            .Property("PageWidth", &E::PageWidth, &E::SetPageWidth)
            .Property("StartDate", classes::DateTimeType(), &E::StartDate, &E::SetStartDate)
            .Property("StartTime", classes::DateTimeType(), &E::StartTime, &E::SetStartTime)
            .Property("TotalPages", &E::TotalPages, &E::SetTotalPages)
            .Property("SecondScriptCall", &E::SecondScriptCall, &E::SetSecondScriptCall);
    });
    return info;
}

bool TrptCustomEngine::DoublePass() const
{
    return report_.EngineOptions()->DoublePass;
}

void TrptCustomEngine::StopReport()
{
    report_.SetTerminated(true);
}

void TrptCustomEngine::AddAnchor(const std::string& text)
{
    if (previewPages_)
        previewPages_->AddAnchor(text);
}

int TrptCustomEngine::GetAnchorPage(const std::string& text)
{
    // Without prepared pages the answer is page 1, the same as for an unknown anchor.
    return previewPages_ ? previewPages_->GetAnchorPage(text) : 1;
}

void TrptCustomEngine::NotifyListeners()
{
    // A listener may take itself off the list while it is told.
    const std::vector<TrptComponent*> listeners = engineListeners_;
    // The copy still holds a listener that an earlier one took off the list, so listeners must
    // stay alive until the round ends; one added meanwhile waits for the next round.
    for (TrptComponent* listener : listeners)
        listener->EngineNotify();
}

void SetEngineFactory(TrptEngineFactory factory)
{
    EngineFactory().Set(std::move(factory));
}

std::unique_ptr<TrptCustomEngine> CreateEngine(TrptReport& report)
{
    const TrptEngineFactory factory = EngineFactory().Get();
    return factory ? factory(report) : nullptr;
}

}  // namespace report
