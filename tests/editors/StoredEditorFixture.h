#pragma once
// Tests of one editor in stored window data: each Load reads a new window of class TWindow (the one read
// before is freed) and answers the editor of the given name; given damaged, the window is read as the
// program reads one, collecting the damaged properties' messages.

#include "tests/editors/EditorsFixture.h"
#include "tests/editors/StoredText.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace editorstest {

template <typename TWindow, typename TEditor>
class StoredEditorTest : public EditorsTest {
protected:
    explicit StoredEditorTest(std::string editorName) : editorName_(std::move(editorName)) {}

    void SetUp() override
    {
        EditorsTest::SetUp();
        // A window class of the test's own is named by its stored data; one the program has stays as it is.
        registersWindow_ = !classes::GetClass(TWindow::StaticClass().Name());
        if (registersWindow_) {
            classes::RegisterClasses({&TWindow::StaticClass()});
        }
    }
    void TearDown() override
    {
        delete stored;
        stored = nullptr;
        if (registersWindow_) {
            classes::UnRegisterClass(TWindow::StaticClass());
        }
        EditorsTest::TearDown();
    }
    TEditor* Load(const std::string& text, std::vector<std::string>* damaged = nullptr)
    {
        delete stored;
        stored = new TWindow(nullptr);
        ReadStoredText(*stored, text, damaged);
        return dynamic_cast<TEditor*>(stored->FindComponent(editorName_));
    }

    // Reads text twice: plainly, where its one damaged property, named by message, stops the read and
    // nothing of the window is left; then as the program reads a window, where that property is the one
    // damaged and the rest loads.
    TEditor* LoadDamaged(const std::string& text, const std::string& message)
    {
        try {
            Load(text);
            ADD_FAILURE() << "no error";
        } catch (const rtl::EReadError& error) {
            EXPECT_EQ(error.Message(), message);
        }
        EXPECT_EQ(stored->ComponentCount(), 0) << "the plain reader leaves nothing of the window";
        std::vector<std::string> damaged;
        TEditor* editor = Load(text, &damaged);
        EXPECT_EQ(damaged, std::vector<std::string>{message}) << "read as a stored window";
        return editor;
    }

    // The stored text of a window of class TWindow with the editor at 10, 10, editorLines among its
    // properties, and others after it.
    std::string FormText(const std::string& editorLines, const std::string& others = "") const
    {
        const std::string window = TWindow::StaticClass().Name();
        return "object " + window.substr(1) + ": " + window + "\n" + "  object " + editorName_ + ": " +
               TEditor::StaticClass().Name() + "\n" + "    Left = 10\n" + "    Top = 10\n" + editorLines + "  end\n" +
               others + "end\n";
    }

    TWindow* stored = nullptr;

private:
    std::string editorName_;
    bool registersWindow_ = false;
};

}  // namespace editorstest
