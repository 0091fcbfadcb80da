// Multiple-document forms: the main form's client window, its documents, which one is active and how
// maximization passes from one document to the next.

#include "platform/gui/core/Application.h"
#include "platform/gui/core/Form.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/MDI.h"
#include "platform/win/Menu.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowClass.h"
#include "platform/win/WindowPos.h"

#include "tests/platform/gui/core/ControlsFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace guitest {
namespace {

// A document that keeps the activation changes it is told of, as (losing, gaining) pairs.
class DocumentForm : public gui::TForm {
public:
    using TForm::TForm;
    // Grows by one pair for each WM_MDIACTIVATE in order of arrival, so back() is the latest
    // change this document was told of.
    std::vector<std::pair<win::HWND, win::HWND>> activations;

protected:
    // Recording comes before the inherited handling, and the message is passed on in either case,
    // so the form still reacts to activation as it would without the record.
    void WndProc(win::TMessage& message) override
    {
        // A document receives the losing window in WParam and the gaining one in LParam. The same
        // message sent to the client window means something else: there WParam is the document to
        // activate.
        if (message.Msg == win::WM_MDIACTIVATE) {
            activations.emplace_back(reinterpret_cast<win::HWND>(message.WParam),
                                     reinterpret_cast<win::HWND>(message.LParam));
        }
        TForm::WndProc(message);
    }
};

class MDIFormTest : public ControlsTest {
protected:
    // The base fixture is set up first because MakeForm and driver are used right after it. The
    // frame gets its MDI style and becomes the main form before a document is made; without an MDI
    // main form a document's window is refused, as the last test shows.
    void SetUp() override
    {
        ControlsTest::SetUp();
        frame = MakeForm(400, 300, "Frame");
        frame->SetFormStyle(gui::fsMDIForm);
        gui::Application()->SetMainForm(frame);
        frame->Show();
        driver.Pump();
    }

    // Makes, shows and returns a document owned by the application. Name, style and bounds are set
    // before Show, so the window is first shown as an MDI child. Pump lets the resulting messages
    // run before the caller looks at the activation.
    DocumentForm* MakeDocument(const char* name, int left)
    {
        auto* document = new DocumentForm(gui::Application());
        document->SetName(name);
        document->SetFormStyle(gui::fsMDIChild);
        document->SetBounds(left, 10, 150, 120);
        document->Show();
        driver.Pump();
        return document;
    }

    // Asks the client window itself instead of the form's ActiveMDIChild(), so a test can compare
    // both views. The answer is null when no document is active. A non-null maximized receives
    // whether the active document is maximized.
    win::HWND Active(win::BOOL* maximized = nullptr)
    {
        return reinterpret_cast<win::HWND>(
            win::SendMessage(frame->ClientHandle(), win::WM_MDIGETACTIVE, 0, reinterpret_cast<win::LPARAM>(maximized)));
    }

    // GetWindowRect answers in screen coordinates. Mapping from the null window, which stands for
    // the screen, moves the rectangle into parent's client coordinates; the count of 2 treats the
    // RECT as its two corner points.
    static win::RECT WindowRectIn(win::HWND hwnd, win::HWND parent)
    {
        win::RECT rect{};
        win::GetWindowRect(hwnd, &rect);
        win::MapWindowPoints(nullptr, parent, reinterpret_cast<win::POINT*>(&rect), 2);
        return rect;
    }

    gui::TForm* frame = nullptr;
};

TEST_F(MDIFormTest, TheClientWindowTakesWhatAlignedControlsLeaveAndFollowsTheForm)
{
    // The handle is kept by value so that IsWindow can still be asked about it after the form has
    // given it up.
    const win::HWND client = frame->ClientHandle();
    ASSERT_NE(client, nullptr);
    char name[32] = {};
    win::GetClassName(client, name, sizeof(name));
    EXPECT_EQ(std::string(name), "MDICLIENT");
    EXPECT_EQ(win::GetParent(client), frame->Handle());

    auto* top = Make<TTestPanel>(frame, "Top", 0, 0, 400, 30);
    top->SetAlign(gui::alTop);
    driver.Pump();
    // The panel takes the top 30 of the form's 300 rows, so the client window runs from 30 to 300
    // over the full width of 400.
    EXPECT_EQ(WindowRectIn(client, frame->Handle()), (win::RECT{0, 30, 400, 300}));

    // Only the width grows, from 400 to 500; the top at 30 and the bottom at 300 must stay.
    frame->SetClientWidth(500);
    driver.Pump();
    EXPECT_EQ(WindowRectIn(client, frame->Handle()), (win::RECT{0, 30, 500, 300}));

    frame->SetFormStyle(gui::fsNormal);
    EXPECT_EQ(frame->ClientHandle(), nullptr) << "an ordinary form has no client window";
    EXPECT_FALSE(win::IsWindow(client));
}

TEST_F(MDIFormTest, ADocumentShownBecomesActiveAndActivationTellsBothDocuments)
{
    DocumentForm* first = MakeDocument("First", 10);
    EXPECT_EQ(win::GetParent(first->Handle()), frame->ClientHandle());
    EXPECT_TRUE(win::GetWindowLongPtr(first->Handle(), win::GWL_EXSTYLE) & win::WS_EX_MDICHILD);
    EXPECT_EQ(frame->ActiveMDIChild(), first);

    DocumentForm* second = MakeDocument("Second", 50);
    EXPECT_EQ(frame->ActiveMDIChild(), second);
    // One change is told to both documents with the same pair: first loses, second gains.
    const std::pair<win::HWND, win::HWND> change{first->Handle(), second->Handle()};
    // An assertion that ends the test, because back() on an empty vector is undefined.
    ASSERT_FALSE(first->activations.empty());
    EXPECT_EQ(first->activations.back(), change);
    ASSERT_FALSE(second->activations.empty());
    EXPECT_EQ(second->activations.back(), change);

    // Sent to the client, the message names the document to activate in WParam; LParam is not
    // used.
    win::SendMessage(frame->ClientHandle(), win::WM_MDIACTIVATE, reinterpret_cast<win::WPARAM>(first->Handle()), 0);
    EXPECT_EQ(frame->ActiveMDIChild(), first);
    // GW_CHILD gives the child at the top of the z-order, so activation must also have raised the
    // document.
    EXPECT_EQ(win::GetWindow(frame->ClientHandle(), win::GW_CHILD), first->Handle()) << "the active one on top";

    // A window that is no document of the client changes nothing.
    win::SendMessage(frame->ClientHandle(), win::WM_MDIACTIVATE, reinterpret_cast<win::WPARAM>(frame->Handle()), 0);
    EXPECT_EQ(frame->ActiveMDIChild(), first);

    // The active document is deleted, so activation has to move on to second.
    delete first;
    driver.Pump();
    EXPECT_EQ(frame->ActiveMDIChild(), second) << "the next document takes the place of one that goes";
    delete second;
    driver.Pump();
    // With the last document gone the client window has nothing to name and answers null.
    EXPECT_EQ(Active(), nullptr);
}

TEST_F(MDIFormTest, AMaximizedDocumentFillsTheClientAndHandsMaximizationOn)
{
    DocumentForm* first = MakeDocument("First", 10);
    DocumentForm* second = MakeDocument("Second", 50);
    // Starts as TRUE so that the false result below can only come from the client window writing
    // to it.
    win::BOOL maximized = win::TRUE;
    EXPECT_EQ(Active(&maximized), second->Handle());
    EXPECT_FALSE(maximized);

    win::SendMessage(frame->ClientHandle(), win::WM_MDIMAXIMIZE, reinterpret_cast<win::WPARAM>(second->Handle()), 0);
    EXPECT_EQ(Active(&maximized), second->Handle());
    EXPECT_TRUE(maximized);
    win::RECT client{};
    win::GetClientRect(frame->ClientHandle(), &client);
    win::RECT inside{};
    win::GetClientRect(second->Handle(), &inside);
    // One pixel of slack is allowed in the width; only the right edge is compared, since
    // GetClientRect starts at 0.
    EXPECT_GE(inside.right, client.right - 1) << "the document's client area spans the client window";

    // The form's client height grows from 300 to 350, so the client rectangle has to be read again
    // before the comparison.
    frame->SetClientHeight(350);
    driver.Pump();
    win::GetClientRect(frame->ClientHandle(), &client);
    const win::RECT after = WindowRectIn(second->Handle(), frame->ClientHandle());
    // Inequalities, because the border of a maximized window may lie outside the client area it
    // fills.
    EXPECT_LE(after.top, 0);
    EXPECT_GE(after.bottom, client.bottom) << "a maximized document follows the client's size";

    // Activating the other document while one is maximized moves the state over: first becomes
    // zoomed and second gives it up.
    win::SendMessage(frame->ClientHandle(), win::WM_MDIACTIVATE, reinterpret_cast<win::WPARAM>(first->Handle()), 0);
    EXPECT_EQ(Active(&maximized), first->Handle());
    EXPECT_TRUE(maximized);
    EXPECT_TRUE(win::IsZoomed(first->Handle()));
    EXPECT_FALSE(win::IsZoomed(second->Handle()));

    // Restoring ends the maximized state but leaves the same document active.
    win::SendMessage(frame->ClientHandle(), win::WM_MDIRESTORE, reinterpret_cast<win::WPARAM>(first->Handle()), 0);
    EXPECT_EQ(Active(&maximized), first->Handle());
    EXPECT_FALSE(maximized);
}

TEST_F(MDIFormTest, ADocumentsSystemCommandsActOnItAsAWindowsDo)
{
    DocumentForm* document = MakeDocument("Document", 10);
    // FALSE asks for the window's own menu; TRUE would reset it to the default one.
    const win::HMENU menu = win::GetSystemMenu(document->Handle(), win::FALSE);
    ASSERT_NE(menu, nullptr);
    // The second argument selects lookup by identifier, so the result is compared with SC_CLOSE
    // and not with a position.
    EXPECT_EQ(win::GetMenuDefaultItem(menu, win::FALSE, 0), win::UINT(win::SC_CLOSE));
    char text[64] = {};
    win::GetMenuString(menu, win::UINT(win::SC_CLOSE), text, sizeof(text), win::MF_BYCOMMAND);
    // The tab separates the caption from the shortcut. A document closes with Ctrl+F4, while
    // Alt+F4 belongs to the top-level window.
    EXPECT_EQ(std::string(text), "&Close\tCtrl+F4");

    win::SendMessage(document->Handle(), win::WM_SYSCOMMAND, win::SC_MAXIMIZE, 0);
    EXPECT_TRUE(win::IsZoomed(document->Handle()));
    win::SendMessage(document->Handle(), win::WM_SYSCOMMAND, win::SC_RESTORE, 0);
    EXPECT_FALSE(win::IsZoomed(document->Handle()));
    delete document;
}

TEST_F(MDIFormTest, ADocumentWithoutAnMDIMainFormIsRefused)
{
    // The frame stays the main form but loses its client window, which leaves the document without
    // a parent to be created in.
    frame->SetFormStyle(gui::fsNormal);
    auto* document = new gui::TForm(gui::Application());
    document->SetFormStyle(gui::fsMDIChild);
    try {
        // Setting the style alone raises nothing here; the refusal is expected when the window is
        // demanded.
        document->HandleNeeded();
        FAIL() << "a document was made without a client window";
    } catch (const rtl::EInvalidOperation& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot create form. No MDI forms are currently active");
    }
    // The failed attempt must leave no window handle behind, and the form object itself can still
    // be deleted.
    EXPECT_FALSE(document->HandleAllocated());
    delete document;
}

}  // namespace
}  // namespace guitest
