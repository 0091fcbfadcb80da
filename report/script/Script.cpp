/*
 * Brings the script library's shared state up and takes it down again. initialize sets messages,
 * binding modules and the random state, then registers the grammars, with one flag per language to
 * skip those already done. finalize clears those flags along with the language list, so a later
 * initialize registers every grammar afresh.
 */
#include "report/script/Script.h"

#include "report/script/detail/Languages.h"
#include "report/script/sc_ibasic.h"
#include "report/script/sc_iclassesrtti.h"
#include "report/script/sc_idialogsrtti.h"
#include "report/script/sc_iformsrtti.h"
#include "report/script/sc_igraphicsrtti.h"
#include "report/script/sc_iinirtti.h"
#include "report/script/sc_icpp.h"
#include "report/script/sc_iilparser.h"
#include "report/script/sc_iinterpreter.h"
#include "report/script/sc_ijs.h"
#include "report/script/sc_iobjects.h"
#include "report/script/sc_itools.h"
#include "report/script/sc_ipascal.h"
#include "report/script/sc_isysfunctions.h"

#include <iterator>
#include <memory>
#include <string>
#include <string_view>

namespace script {

namespace {

// The grammar is held as a function, so its text is fetched only when the language is really
// registered.
struct GrammarModule {
    const char* language;
    std::string_view (*grammar)();
};

constexpr GrammarModule GrammarModules[] = {
    {"ZododuVudizu", ZododuVudizuGrammar},
    {"Z++Everav", ZppEveravGrammar},
    {"RorozEdedod", RorozEdedodGrammar},
    {"JScript", JScriptGrammar},
};

// Which grammar modules have registered their language since the last finalize().
bool registered[std::size(GrammarModules)] = {};

}  // namespace

void initialize()
{
    detail::ResetScriptMessages();
    detail::StartRTTIModules();
    RegisterRTTIModule(mrClasses, [](TscScript& script) { return std::make_unique<sc_iclassesrtti::TFunctions>(script); });
    RegisterRTTIModule(mrGraphics, [](TscScript& script) { return std::make_unique<sc_igraphicsrtti::TFunctions>(script); });
    RegisterRTTIModule(mrForms, [](TscScript& script) { return std::make_unique<sc_iformsrtti::TFunctions>(script); });
    RegisterRTTIModule(mrDialogs, [](TscScript& script) { return std::make_unique<sc_idialogsrtti::TFunctions>(script); });
    RegisterRTTIModule(mrIni, [](TscScript& script) { return std::make_unique<sc_iinirtti::TFunctions>(script); });
    detail::ResetSysRandom();
    // Called for its effect alone: the list has to exist before languages are registered in it.
    ScriptLanguages();
    for (size_t i = 0; i < std::size(GrammarModules); ++i) {
        if (registered[i])
            continue;
        RegisterScriptLanguage(GrammarModules[i].language, std::string(GrammarModules[i].grammar()));
        // Set only after registration returns, so if that throws, the next initialize tries this
        // language again.
        registered[i] = true;
    }
}

void finalize()
{
    detail::ClearObjectTable();
    detail::EndRTTIModules();
    detail::ResetScriptMessages();
    detail::ReleaseScriptLanguages();
    // Left set, these flags would make the next initialize skip every language although the list
    // was released.
    for (bool& module : registered)
        module = false;
}

}  // namespace script
