#pragma once
// E-mail of the energy report: the window TEMAILREPORT in which the user writes the message that goes
// with the report, and the routine that hands a message to the user's mail program through Simple MAPI
// ("MAPI32.DLL"), with the texts of its result codes.

#include "platform/gui/core/Form.h"

#include <string>
#include <string_view>

namespace gui {
class TBitBtn;
class TComboBox;
class TEdit;
class TLabel;
class TMemo;
}  // namespace gui

namespace translation {
class TtrLingua;
}

namespace shell {

// "E-Mail Report": recipient (Addr, the customer's e-mail when shown), subject and message; "Create
// &E-Mail" exports the analysis window's energy report as a PDF into the temporary folder and hands it
// to the mail program. The hidden attachement list has no effect: the report always goes as a PDF.
class TEMAILREPORT : public gui::TForm {
public:
    // EResNotFound when the program's resources lack the window, the reader's error when they are damaged.
    explicit TEMAILREPORT(classes::TComponent* owner);

    static const classes::TClassInfo& StaticClass();
    const classes::TClassInfo& ClassType() const override { return StaticClass(); }

    void FormCreate(classes::TObject* sender);
    void FormShow(classes::TObject* sender);
    // Attaches the report and hands the mail over; a report that cannot be prepared or written, or a
    // temporary folder without a usable name, is reported and nothing is sent. The window closes.
    void CreateMailClick(classes::TObject* sender);
    void GoBack2Click(classes::TObject* sender);

    gui::TEdit* Addr = nullptr;
    gui::TEdit* SUBJECT = nullptr;
    gui::TMemo* Memo1 = nullptr;
    gui::TLabel* MAILSTAT = nullptr;
    gui::TBitBtn* CreateMail = nullptr;
    gui::TBitBtn* GoBack2 = nullptr;
    gui::TComboBox* attachement = nullptr;
    translation::TtrLingua* trLingua1 = nullptr;

protected:
    void BindComponents() override;

private:
    std::string Text(std::string_view id) const;
    std::string AttachmentPath() const;
    // The report prepared and exported as the PDF at path. False when the preparation failed (the report
    // library has said why); an export that fails raises its reason.
    bool AttachReport(const std::string& path);
    void Finish();
};

// Hands the message to MAPISendMail of "MAPI32.DLL", which shows the mail program's compose window;
// empty texts are absent, and an empty recipient address gives a message without a recipient. Answers
// the MAPI result: -1 when "MAPI32.DLL" is not available, 1 when it lacks MAPISendMail. A mail that was
// not handed over is never silent: an unavailable library or procedure shows "IDS_75" in an information
// box, every result but success and the user's own abort shows "IDS_76", MapiErrorText and "]" in an
// error box.
int SendMailMapi(const std::string& subject, const std::string& noteText, const std::string& attachmentPath,
                 const std::string& recipientAddress, const std::string& recipientName,
                 const std::string& senderAddress, const std::string& senderName);

// The text of a MAPI result code, from the hidden translation window's table; "UNKNOWN" for codes
// without one of their own.
std::string MapiErrorText(int code);

}  // namespace shell
