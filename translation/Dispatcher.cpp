/*
 * Holds one set of language settings and pushes it to the translation components linked to it.
 * Link hands a component the count, the names and the active language; at run time it can also
 * load the component from the language file, whose names and count then become the dispatcher's
 * own. The setters that push store the new value first and then call the matching setter of each
 * linked component. The active language is held both as a position counted from 1 and as a name,
 * and SetActiveLanguage and SetLanguage derive one from the other except while the dispatcher is
 * loading. linked_ holds plain pointers and owns none of them.
 */
#include "translation/Dispatcher.h"

#include "platform/classes/ResourceStrings.h"
#include "platform/rtl/Collation.h"
#include "platform/rtl/FileUtils.h"
#include "translation/Lang.h"

#include <algorithm>

namespace translation {

namespace {

const classes::TTypeInfo& LinkToDispatcherEventType()
{
    static const classes::TTypeInfo type =
        classes::MethodType<void(TtrLinguaDispatcher*, TtrCustomLang*)>("TLinkToDispatcherEvent");
    return type;
}

}  // namespace

TtrLinguaDispatcher::TtrLinguaDispatcher(classes::TComponent* owner)
    : TLanguageDispatcher(owner),
      langNames_(std::make_unique<rtl::TStringList>()),
      testModeInfo_(std::make_unique<TTestModeInfo>())
{
    langNames_->Add("Language N1");
}

TtrLinguaDispatcher::~TtrLinguaDispatcher()
{
    // The list is read afresh on each pass because the setter may already have taken the entry out
    // through Unlink. The entry is popped only if it is still last, so no other component is lost
    // and the loop ends.
    while (!linked_.empty()) {
        TtrCustomLang* last = linked_.back();
        if (last->LangDispatcher() == this)
            last->SetLangDispatcher(nullptr);
        // A component linked without naming this dispatcher is only forgotten.
        if (!linked_.empty() && linked_.back() == last)
            linked_.pop_back();
    }
}

const classes::TClassInfo& TtrLinguaDispatcher::StaticClass()
{
    using D = TtrLinguaDispatcher;
    static const classes::TClassInfo info("TtrLinguaDispatcher", &TLanguageDispatcher::StaticClass(),
                                          [](classes::TClassInfo& c) {
        c.createComponent = [](classes::TComponent* owner) { return new TtrLinguaDispatcher(owner); };
        // The defaults given here equal the initial values of the fields in the class; change both
        // together.
        classes::ClassBuilder<D>(c)
            .Property("ActiveLanguage", &D::ActiveLanguage, &D::SetActiveLanguage).Default(1)
            .Property("NumOfLanguages", &D::NumOfLanguages, &D::SetNumOfLanguages).Default(1)
            .Property("LangNames", &D::LangNames)
            .Property("Language", &D::Language, &D::SetLanguage)
            .Property("FileName", &D::FileName, &D::SetFileName)
            .Property("TestMode", &D::TestMode, &D::SetTestMode).Stored(false)
            .Property("TestPercentage", &D::TestPercentage, &D::SetTestPercentage).Stored(false)
            .Property("UseDefaultLanguage", &D::UseDefaultLanguage, &D::SetUseDefaultLanguage).Default(0)
            .Property("DefaultLanguage", &D::DefaultLanguage, &D::SetDefaultLanguage).Default(1)
            .Property("OnLinkToDispatcher", LinkToDispatcherEventType(), &D::OnLinkToDispatcher);
    });
    return info;
}

void TtrLinguaDispatcher::Link(TtrCustomLang& language)
{
    if (std::find(linked_.begin(), linked_.end(), &language) != linked_.end())
        return;
    linked_.push_back(&language);
    // Asks for the Remove notification when the component is destroyed; without it linked_ would
    // keep a dangling pointer.
    FreeNotification(&language);
    language.SetNumOfLanguages(numOfLanguages_);
    language.LangNames()->Assign(*langNames_);
    // Written straight to the field, so the name is in place without setting off a language change
    // before the tables are loaded.
    language.language_ = language_;
    // In the form designer the file is not read and the event does not run.
    if (language.HasState(classes::csDesigning)) {
        language.SetActiveLanguage(activeLanguage_);
        return;
    }
    if (!fileName_.empty() && rtl::FileExists(fileName_)) {
        // The file's tables come first; applying them shows the active language.
        language.activeLanguage_ = activeLanguage_;
        if (TtrCustomLang::IsSIBFile(fileName_))
            language.LoadFromSIB(fileName_);
        else
            language.LoadFromFile(fileName_, true);
        // Components that link later start from the names and count the file brought.
        langNames_->Assign(*language.LangNames());
        numOfLanguages_ = language.NumOfLanguages();
    } else {
        language.SetActiveLanguage(activeLanguage_);
    }
    if (OnLinkToDispatcher)
        OnLinkToDispatcher(this, &language);
}

void TtrLinguaDispatcher::Unlink(TtrCustomLang& language)
{
    if (auto found = std::find(linked_.begin(), linked_.end(), &language); found != linked_.end())
        linked_.erase(found);
}

void TtrLinguaDispatcher::Notification(classes::TComponent* component, classes::TOperation operation)
{
    TLanguageDispatcher::Notification(component, operation);
    // Only the pointer is compared; the component may be partly destroyed by now and must not be
    // used.
    if (operation == classes::TOperation::Remove)
        std::erase(linked_, component);
}

TSIBFileManager* TtrLinguaDispatcher::BinaryFileReader(const std::string& fileName)
{
    if (fileName_.empty() || !rtl::AnsiSameText(fileName, fileName_))
        return nullptr;
    if (!binaryReader_)
        binaryReader_ = std::make_unique<TSIBFileManager>();
    return binaryReader_.get();
}

void TtrLinguaDispatcher::SetActiveLanguage(int value)
{
    activeLanguage_ = value;
    // The loop runs over a copy, because a component's setter may link or unlink and so invalidate
    // iterators into linked_. The other setters do the same.
    for (TtrCustomLang* language : std::vector<TtrCustomLang*>(linked_))
        language->SetActiveLanguage(value);
    // Position 2 with the names English and German gives "German". While loading, the names may
    // not have been read yet, so the name stays as it is.
    if (!Reading() && value >= 1 && value <= langNames_->Count())
        language_ = langNames_->Strings(value - 1);
}

void TtrLinguaDispatcher::SetNumOfLanguages(int value)
{
    // Checked before anything changes: without a language the names would be gone.
    if (value < 1)
        throw ELanguageError(std::to_string(value) + classes::LoadResString(SInvalidLanguageCount));
    numOfLanguages_ = value;
    // Growing from 1 to 3 adds "Language N2" and "Language N3"; shrinking drops names from the
    // end, so the earlier languages keep their positions.
    while (langNames_->Count() < value)
        langNames_->Add("Language N" + std::to_string(langNames_->Count() + 1));
    while (langNames_->Count() > value)
        langNames_->Delete(langNames_->Count() - 1);
    for (TtrCustomLang* language : std::vector<TtrCustomLang*>(linked_))
        language->SetNumOfLanguages(value);
}

void TtrLinguaDispatcher::SetLangNames(const rtl::TStrings& value)
{
    if (&value == langNames_.get())
        return;
    langNames_->Assign(value);
    if (activeLanguage_ >= 1 && activeLanguage_ <= langNames_->Count())
        language_ = langNames_->Strings(activeLanguage_ - 1);
    for (TtrCustomLang* language : std::vector<TtrCustomLang*>(linked_)) {
        language->LangNames()->Assign(*langNames_);
        if (!language_.empty())
            language->SetLanguage(language_);
    }
    // An empty list is raised to 1 because SetNumOfLanguages throws below that; it then adds
    // "Language N1".
    SetNumOfLanguages(std::max(langNames_->Count(), 1));
}

void TtrLinguaDispatcher::SetLanguage(const std::string& value)
{
    if (value == language_)
        return;
    // With an empty list any name is accepted, since there is nothing to check it against.
    if (langNames_->Count() > 0 && langNames_->IndexOf(value) < 0)
        throw ELanguageError(classes::LoadResString(SLanguageNotInNames));
    language_ = value;
    // IndexOf counts from 0 and languages from 1, so the second name activates language 2.
    if (!Reading() && langNames_->Count() > 0)
        SetActiveLanguage(langNames_->IndexOf(value) + 1);
}

void TtrLinguaDispatcher::SetDefaultLanguage(int value)
{
    // The count has to be raised first: with one language, a default of 2 is dropped without an
    // error.
    if (value < 1 || value > numOfLanguages_ || value == defaultLanguage_)
        return;
    defaultLanguage_ = value;
    for (TtrCustomLang* language : std::vector<TtrCustomLang*>(linked_))
        language->SetDefaultLanguage(value);
}

void TtrLinguaDispatcher::SetUseDefaultLanguage(bool value)
{
    if (value == useDefaultLanguage_)
        return;
    useDefaultLanguage_ = value;
    for (TtrCustomLang* language : std::vector<TtrCustomLang*>(linked_))
        language->SetUseDefaultLanguage(value);
}

}  // namespace translation
