#pragma once
// TtrLinguaDispatcher: keeps the languages of an application's windows together. Every translation
// component whose LangDispatcher names it links to it; a change of the active language, the number of
// languages, their names or the default language goes to every linked component. With a FileName (a
// language file, or a binary translation file by its extension) each component that links at run time
// is loaded from that file first.

#include "platform/classes/Component.h"
#include "platform/classes/Reflection.h"
#include "platform/rtl/Method.h"
#include "platform/rtl/StringList.h"
#include "translation/Lookup.h"
#include "translation/SIBFile.h"
#include "translation/TestMode.h"

#include <memory>
#include <string>
#include <vector>

namespace translation {

class TtrLinguaDispatcher;
using TLinkToDispatcherEvent = rtl::Method<void(TtrLinguaDispatcher* dispatcher, TtrCustomLang* component)>;

class TtrLinguaDispatcher : public TLanguageDispatcher {
public:
    explicit TtrLinguaDispatcher(classes::TComponent* owner);
    // Every linked component, the last first, loses its dispatcher.
    ~TtrLinguaDispatcher() override;

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    // Once per component: it takes the dispatcher's languages and, at run time, the file's tables and
    // the active language; OnLinkToDispatcher follows.
    void Link(TtrCustomLang& language) override;
    // Forgets the component's first entry.
    void Unlink(TtrCustomLang& language) override;
    std::vector<TtrCustomLang*> LinkedLanguages() const override { return linked_; }
    int Count() const { return int(linked_.size()); }
    TtrCustomLang* Items(int index) const { return linked_.at(std::size_t(index)); }

    int ActiveLanguage() const { return activeLanguage_; }
    // Every component takes it through its own setter, which checks the range; Language follows.
    void SetActiveLanguage(int value);
    int NumOfLanguages() const override { return numOfLanguages_; }
    // Names "Language N" and a number are added, or the last names dropped, to that many.
    void SetNumOfLanguages(int value);
    rtl::TStringList* LangNames() const { return langNames_.get(); }
    void SetLangNames(const rtl::TStrings& value);
    const std::string& Language() const { return language_; }
    // A name LangNames (when not empty) lacks: ELanguageError.
    void SetLanguage(const std::string& value);
    int DefaultLanguage() const override { return defaultLanguage_; }
    // Outside 1..NumOfLanguages: ignored.
    void SetDefaultLanguage(int value);
    bool UseDefaultLanguage() const override { return useDefaultLanguage_; }
    void SetUseDefaultLanguage(bool value);
    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& value) { fileName_ = value; }
    // Published for the form designer, never stored, without effect.
    bool TestMode() const { return testMode_; }
    void SetTestMode(bool value) { testMode_ = value; }
    int TestPercentage() const { return testPercentage_; }
    void SetTestPercentage(int value) { testPercentage_ = value; }

    TTestModeInfo* TestModeInfo() const override { return testModeInfo_.get(); }
    // The binary-file reader, made on first use and kept, when fileName is the dispatcher's FileName.
    TSIBFileManager* BinaryFileReader(const std::string& fileName) override;

    TLinkToDispatcherEvent OnLinkToDispatcher;

protected:
    void Notification(classes::TComponent* component, classes::TOperation operation) override;

private:
    bool Reading() const { return HasState(classes::csLoading); }

    std::vector<TtrCustomLang*> linked_;
    int activeLanguage_ = 1;
    int numOfLanguages_ = 1;
    std::string language_;
    std::unique_ptr<rtl::TStringList> langNames_;
    std::string fileName_;
    std::unique_ptr<TSIBFileManager> binaryReader_;
    bool testMode_ = false;
    int testPercentage_ = 0;
    std::unique_ptr<TTestModeInfo> testModeInfo_;
    bool useDefaultLanguage_ = false;
    int defaultLanguage_ = 1;
};

}  // namespace translation
