#pragma once
// A form with one standalone test editor of 121 x 21 in the classic 3-D look, and what its tests read back:
// its buttons' view infos and its pixels. The editor is not auto-sized: the base editor has no text, so
// auto-sized it would be its frame alone, with no room for buttons.

#include "tests/editors/TestEditor.h"

#include "editors/base/clEditStyles.h"
#include "editors/base/clEditViewInfo.h"

#include "platform/gui/graphics/Colors.h"
#include "platform/win/testing/TestDriver.h"

#include <cstddef>

namespace editorstest {

template <class Edit>
class EditFixture : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        MakeForm(300, 120);
        edit = new Edit(form);
        edit->SetAutoSize(false);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 121, 21);
        edit->EditStyle()->SetBorderStyle(editors::ebs3D);
        edit->EditStyle()->SetButtonStyle(editors::bts3D);
        driver.Pump();
    }
    editors::TclEditButton* AddButton(editors::TclEditButtonKind kind)
    {
        editors::TclEditButton* button = edit->Properties()->Buttons()->Add();
        button->SetKind(kind);
        driver.Pump();
        return button;
    }
    const editors::TclEditButtonViewInfo& Button(int index) const
    {
        return *edit->EditViewInfo()->buttons.at(std::size_t(index));
    }
    win::COLORREF PixelAt(int x, int y)
    {
        edit->Repaint();
        driver.Pump();
        return win::TestDriver::PixelAt(edit->Handle(), x, y);
    }
    static win::COLORREF Rgb(gui::TColor color) { return gui::ColorToRGB(color); }

    Edit* edit = nullptr;
};

}  // namespace editorstest
