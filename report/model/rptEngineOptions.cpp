/*
 * Publishes a set of engine settings with their defaults, copies them from another object of the
 * same class and resets some of them. Assign and Clear write the fields directly.
 */
#include "report/model/rptEngineOptions.h"

namespace report {

const classes::TTypeInfo& SilentModeType()
{
    static const classes::TTypeInfo type =
        classes::EnumType("TrptSilentMode", {"simMessageBoxes", "simSilent", "simReThrow"});
    return type;
}

const classes::TClassInfo& TrptEngineOptions::StaticClass()
{
    using O = TrptEngineOptions;
    static const classes::TClassInfo info("TrptEngineOptions", &classes::TPersistent::StaticClass(), [](classes::TClassInfo& c) {
        classes::ClassBuilder<O>(c)
            .Property("ConvertNulls", &O::ConvertNulls).Default(1)
            .Property("DoublePass", &O::DoublePass).Default(0)
            .Property("MaxMemSize", &O::MaxMemSize).Default(10)
            .Property("PrintIfEmpty", &O::PrintIfEmpty).Default(1)
            .Property("SilentMode", &O::SilentMode, &O::SetSilentMode).Default(0)
            .Property("NewSilentMode", SilentModeType(), &O::NewSilentMode).Default(simMessageBoxes)
            .Property("TempDir", &O::TempDir)
            .Property("UseFileCache", &O::UseFileCache).Default(0);
    });
    return info;
}

void TrptEngineOptions::Assign(const classes::TPersistent* source)
{
    // Null or an object of another type gives a null cast, and the options then stay as they are.
    const auto* options = dynamic_cast<const TrptEngineOptions*>(source);
    if (!options)
        return;
    ConvertNulls = options->ConvertNulls;
    DoublePass = options->DoublePass;
    MaxMemSize = options->MaxMemSize;
    PrintIfEmpty = options->PrintIfEmpty;
    NewSilentMode = options->NewSilentMode;
    TempDir = options->TempDir;
    UseFileCache = options->UseFileCache;
}

void TrptEngineOptions::Clear()
{
    // Only these two go back to their defaults; a MaxMemSize raised from 10 to 64, for instance,
    // is still 64 afterwards.
    ConvertNulls = true;
    DoublePass = false;
}

}  // namespace report
