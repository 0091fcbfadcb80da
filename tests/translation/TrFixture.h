#pragma once
// Tests on the fixture window of the apply and collect passes, with the GUI class library it stands on.

#include "FixtureWindow.h"

#include "platform/rtl/FormatSettings.h"
#include "tests/support/GuiLibraries.h"
#include "translation/Lingua.h"
#include "translation/Translation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace translation_test {

class TranslationWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::StartGuiLibraries();
        translation::initialize();
        RegisterFixtureClasses();
        savedSettings_ = rtl::DefaultFormatSettings();
    }
    void TearDown() override
    {
        windows_.clear();
        rtl::DefaultFormatSettings() = savedSettings_;
        translation::finalize();
        testsupport::EndGuiLibraries();
    }

    // A fresh copy of the fixture window, read from its stored data.
    TTrFixture& ReadFixture()
    {
        windows_.push_back(ReadFixtureWindow(RIVUVE_FIXTURES "/translation"));
        return *windows_.back();
    }

    template <class T>
    static T& Find(classes::TComponent& window, const char* name)
    {
        auto* component = dynamic_cast<T*>(window.FindComponent(name));
        if (!component)
            throw std::runtime_error(std::string("no ") + name);
        return *component;
    }
    static translation::TtrLingua& Lingua(classes::TComponent& window)
    {
        return Find<translation::TtrLingua>(window, "trLingua1");
    }

private:
    std::vector<std::unique_ptr<TTrFixture>> windows_;
    rtl::FormatSettings savedSettings_;
};

}  // namespace translation_test
