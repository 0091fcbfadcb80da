#pragma once
// A small reader of RTF documents for tests, a second opinion beside the outside converters: it follows
// the groups, takes control words with their parameters, decodes "\'hh" bytes (Windows-1252), "\uN"
// characters (with the \ucN fallback bytes after them skipped) and the escaped "\\", "\{", "\}", skips
// the groups of pictures and of the font, colour and style tables, and collects the text in UTF-8, with a
// line break for every \par, \line and \cell.

#include "platform/rtl/CodePage.h"

#include <cctype>
#include <string>
#include <vector>

namespace testsupport {

namespace detail {

inline void AppendUtf8(std::string& text, unsigned code)
{
    if (code < 0x80) {
        text += char(code);
    } else if (code < 0x800) {
        text += char(0xC0 | (code >> 6));
        text += char(0x80 | (code & 0x3F));
    } else {
        text += char(0xE0 | (code >> 12));
        text += char(0x80 | ((code >> 6) & 0x3F));
        text += char(0x80 | (code & 0x3F));
    }
}

}  // namespace detail

struct RtfDocument {
    bool balanced = true;             // every group closed, none closed twice
    std::string text;                 // the document's text, in UTF-8
    std::vector<std::string> words;   // every control word with its parameter ("pgwsxn12256"), in order
    int pictures = 0;                 // \pict groups
    std::vector<std::string> pictureKinds;  // the first control word after \pict of each ("emfblip")
};

inline RtfDocument ReadRtf(const std::string& rtf)
{
    RtfDocument document;
    // The depth at which a skipped destination began, or -1 while reading text.
    int depth = 0;
    int skipFrom = -1;
    bool pictureKindPending = false;
    int fallbackBytes = 1;  // \ucN
    int toSkip = 0;         // fallback bytes still to skip after a \uN
    for (std::size_t at = 0; at < rtf.size();) {
        const char c = rtf[at];
        if (c == '{') {
            ++depth;
            ++at;
            continue;
        }
        if (c == '}') {
            if (depth == 0)
                document.balanced = false;
            if (skipFrom == depth)
                skipFrom = -1;
            --depth;
            ++at;
            continue;
        }
        if (c == '\r' || c == '\n') {
            ++at;
            continue;
        }
        if (c != '\\') {
            if (toSkip > 0)
                --toSkip;
            else if (skipFrom < 0)
                document.text += c;
            ++at;
            continue;
        }
        // A control symbol or word.
        ++at;
        if (at >= rtf.size())
            break;
        const char next = rtf[at];
        if (next == '\\' || next == '{' || next == '}') {
            if (skipFrom < 0)
                document.text += next;
            ++at;
            continue;
        }
        if (next == '\'') {
            if (toSkip > 0)
                --toSkip;
            else if (skipFrom < 0 && at + 2 < rtf.size())
                document.text += rtl::AnsiToUtf8(std::string(1, char(std::stoi(rtf.substr(at + 1, 2), nullptr, 16))), 1252);
            at += 3;
            continue;
        }
        if (!std::isalpha(static_cast<unsigned char>(next))) {
            ++at;  // \~, \-, \* and the like
            continue;
        }
        std::size_t end = at;
        while (end < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[end])))
            ++end;
        const std::string word = rtf.substr(at, end - at);
        if (end < rtf.size() && (rtf[end] == '-' || std::isdigit(static_cast<unsigned char>(rtf[end])))) {
            ++end;
            while (end < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[end])))
                ++end;
        }
        const std::string parameter = rtf.substr(at + word.size(), end - at - word.size());
        document.words.push_back(rtf.substr(at, end - at));
        if (end < rtf.size() && rtf[end] == ' ')
            ++end;
        at = end;
        if (pictureKindPending) {
            document.pictureKinds.push_back(word);
            pictureKindPending = false;
        }
        if (skipFrom >= 0)
            continue;
        if (word == "uc" && !parameter.empty()) {
            fallbackBytes = std::stoi(parameter);
        } else if (word == "u" && !parameter.empty()) {
            const int code = std::stoi(parameter);
            detail::AppendUtf8(document.text, unsigned(code < 0 ? code + 65536 : code));
            toSkip = fallbackBytes;
        } else if (word == "pict") {
            ++document.pictures;
            pictureKindPending = true;
            skipFrom = depth;
        } else if (word == "fonttbl" || word == "colortbl" || word == "stylesheet" || word == "info") {
            skipFrom = depth;
        } else if (word == "par" || word == "line" || word == "cell") {
            document.text += '\n';
        } else if (word == "tab") {
            document.text += '\t';
        }
    }
    if (depth != 0)
        document.balanced = false;
    return document;
}

}  // namespace testsupport
