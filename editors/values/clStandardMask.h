#pragma once
// The classic picture mask: fixed positions, each a literal or a placeholder for one typed character of a
// class (digit, letter, ...), with case conversion, a leading-fill marker and a trailer that sets the blank
// character and whether the literals are stored with the text. It builds the empty picture, fits typed and
// assigned text into it, tests completeness and strips the picture for storage. It raises nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace editors {

class TclStandardMaskCustomItem {
public:
    virtual ~TclStandardMaskCustomItem() = default;
    // Whether ch fits the position; a typed position converts ch's case in place, accepted or not.
    virtual bool Check(char& ch) = 0;
};

class TclStandardMaskLiteralItem : public TclStandardMaskCustomItem {
public:
    explicit TclStandardMaskLiteralItem(char literal) : literal_(literal) {}
    bool Check(char& ch) override { return ch == literal_; }
    char Literal() const { return literal_; }

private:
    char literal_;
};

// Case control: 0 upper case, 1 lower case, 2 unchanged.
class TclStandardMaskManyItem : public TclStandardMaskCustomItem {
public:
    TclStandardMaskManyItem(std::uint8_t caseControl, bool optional) : caseControl_(caseControl), optional_(optional) {}
    bool Check(char& ch) override;
    std::uint8_t CaseControl() const { return caseControl_; }
    bool Optional() const { return optional_; }

protected:
    virtual bool Fits(char ch) const = 0;

private:
    std::uint8_t caseControl_;
    bool optional_;
};

class TclStandardMaskAlphaItem : public TclStandardMaskManyItem {
public:
    using TclStandardMaskManyItem::TclStandardMaskManyItem;

protected:
    bool Fits(char ch) const override;
};

class TclStandardMaskAlphaNumericItem : public TclStandardMaskManyItem {
public:
    using TclStandardMaskManyItem::TclStandardMaskManyItem;

protected:
    bool Fits(char ch) const override;
};

class TclStandardMaskASCIIItem : public TclStandardMaskManyItem {
public:
    using TclStandardMaskManyItem::TclStandardMaskManyItem;

protected:
    bool Fits(char) const override { return true; }
};

class TclStandardMaskNumericItem : public TclStandardMaskManyItem {
public:
    using TclStandardMaskManyItem::TclStandardMaskManyItem;

protected:
    bool Fits(char ch) const override { return ch >= '0' && ch <= '9'; }
};

class TclStandardMaskNumericSymbolItem : public TclStandardMaskManyItem {
public:
    using TclStandardMaskManyItem::TclStandardMaskManyItem;

protected:
    bool Fits(char ch) const override { return (ch >= '0' && ch <= '9') || ch == '+' || ch == '-'; }
};

class TclStandardMask {
public:
    TclStandardMask() = default;
    TclStandardMask(const TclStandardMask&) = delete;
    TclStandardMask& operator=(const TclStandardMask&) = delete;

    // Parses text; ":" and "/" take the locale's time and date separators as they are now.
    void SetMask(const std::string& text);
    void Clear();
    const std::string& Mask() const { return mask_; }

    int Count() const { return int(items_.size()); }
    TclStandardMaskCustomItem* Item(int index) const { return items_[size_t(index)].get(); }
    // Null when the position is typed.
    const TclStandardMaskLiteralItem* LiteralAt(int index) const;
    char BlankChar() const { return blankChar_; }
    bool Leading() const { return leading_; }
    bool SaveLiteralChars() const { return saveLiteralChars_; }

    // One character per position: the literals and the blank character.
    void EmptyPicture(std::string& text) const;
    // A space per typed position and the literals when they are saved.
    void EmptyStorageText(std::string& text) const;
    // Fits text into the picture: from the left, or from the right with the leading flag. keepConverted
    // stores the characters as the positions converted them; ignoreSaveFlag lets a text that the save flag
    // says has no literals match them all the same. Characters that fit no remaining position are lost.
    void Merge(std::string& text, bool keepConverted, bool ignoreSaveFlag) const;
    // One fitting character per position; a blank only at an optional typed position.
    bool IsComplete(const std::string& text) const;
    // Blanks become spaces; the literals are left out unless they are saved.
    void StorageText(std::string& text) const;

private:
    void Parse(const std::string& text);

    char blankChar_ = '_';
    std::vector<std::unique_ptr<TclStandardMaskCustomItem>> items_;
    bool leading_ = false;
    bool saveLiteralChars_ = true;
    std::string mask_;
};

}  // namespace editors
