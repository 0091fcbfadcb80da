#pragma once
// E-mail of the energy report: the routine that hands a message to the user's mail program through
// Simple MAPI ("MAPI32.DLL"), with the texts of its result codes.

#include <string>

namespace shell {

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
