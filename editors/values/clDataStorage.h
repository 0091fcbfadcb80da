/*
 * Lets code that sees editor values only as raw buffers and variants handle them through a
 * TclValueTypeClass pointer. A caller reserves BufferSize() bytes, fills them with StoreValue or
 * StreamInValue, reads them with LoadValue or StreamOutValue and ends with ReleaseBuffer. Classes
 * built on TclPlainValueType keep the value inside the buffer, while the string, variant and
 * object classes keep a pointer there. Dereference leads from a string or variant buffer to the
 * value address that CompareItems and LoadDirect take.
 */
#pragma once
// The value types of the editors: one stateless class per stored type that knows how a value lies in a
// value buffer, how it converts to and from a variant, how two of them compare, what its default text
// is and how it and a separate display text travel in a stream. Each class is used through its one
// object (Class()); the registry lists them.
//
// Pointer buffers hold a pointer (sizeof(void*) bytes) to a value the buffer owns, null for none. A text
// holder is a separately owned display text.

#include "platform/rtl/Streams.h"
#include "platform/rtl/Variant.h"

#include <memory>
#include <string>
#include <vector>

namespace editors {

class TclValueType;
using TclValueTypeClass = const TclValueType*;
using TclTextHolder = std::unique_ptr<std::string>;

// Nothing here is pure virtual, so a forgotten override still compiles and runs the base version.
// No class below overrides the text holder methods, TypeCaption or AcceptsValue, so those work
// through this class for every type.
class TclValueType {
public:
    constexpr TclValueType() = default;
    TclValueType(const TclValueType&) = delete;
    TclValueType& operator=(const TclValueType&) = delete;

    static TclValueTypeClass Class();
    virtual const char* ClassName() const { return "TclValueType"; }

    virtual int CompareBuffers(const void* buffer1, const void* buffer2) const;
    // Overridden by exactly the classes whose buffer points to an owned value. It has to run
    // before the buffer's memory is given up, or that value leaks.
    virtual void ReleaseBuffer(void* buffer) const;
    virtual void ReleaseTextHolder(TclTextHolder& holder) const;
    virtual int BufferSize() const { return 0; }
    virtual void LoadValue(const void* buffer, rtl::Variant& value) const;
    virtual void DefaultText(const void* buffer, std::string& text) const;
    virtual void HolderText(const TclTextHolder& holder, std::string& text) const;
    // Reads the whole value before storing it: a failed read leaves the buffer as it was.
    virtual void StreamInValue(void* buffer, rtl::TStream& stream) const;
    virtual void StreamInText(TclTextHolder& holder, rtl::TStream& stream) const;
    virtual void StoreValue(void* buffer, const rtl::Variant& value) const;
    virtual void StoreText(TclTextHolder& holder, const std::string& text) const;
    // Forms a pair with StreamInValue: a layout written by one must be readable by the other, so
    // change both together.
    virtual void StreamOutValue(const void* buffer, rtl::TStream& stream) const;
    virtual void StreamOutText(const TclTextHolder& holder, rtl::TStream& stream) const;
    // The class name without "Tcl" and "ValueType".
    virtual std::string TypeCaption() const;
    virtual int CompareItems(const void* value1, const void* value2) const;
    // Takes the address of the value, where LoadValue takes that of the buffer. For a string or
    // variant buffer the address must go through Dereference first, or the bytes of the pointer
    // would be read as the value.
    virtual void LoadDirect(const void* value, rtl::Variant& result) const;
    virtual rtl::VarTypeCode VariantTypeCode() const { return rtl::varVariant; }
    // Converts value in place to the class's type; false when it cannot.
    virtual bool AcceptsValue(rtl::Variant& value) const;
    // Depends on the class and not on the current value: a variant that contains a string still
    // answers false.
    virtual bool HoldsText() const { return false; }
    // For the pointer classes the address of the buffer becomes that of the value it points to.
    virtual void Dereference(const void*& address) const;

    // Never deleted: every class object lives as long as the program.
    ~TclValueType() = default;
};

// Each concrete class needs this. Class() is static, so without its own declaration
// TclWordValueType::Class() would still compile but mean the inherited one. The name must keep its
// "Tcl" and "ValueType" ends for TypeCaption, which makes "Word" of TclWordValueType.
#define CL_VALUE_TYPE_CLASS(Name)                                      \
    static TclValueTypeClass Class();                                  \
    const char* ClassName() const override { return #Name; }

// The buffer is one pointer wide whatever the length of the text. Copying its bytes copies the
// pointer and not the string, which leaves two buffers owning one value that may be released only
// once.
class TclStringValueType : public TclValueType {
public:
    CL_VALUE_TYPE_CLASS(TclStringValueType)
    int CompareBuffers(const void* buffer1, const void* buffer2) const override;
    void ReleaseBuffer(void* buffer) const override;
    int BufferSize() const override { return int(sizeof(void*)); }
    void LoadValue(const void* buffer, rtl::Variant& value) const override;
    void StreamInValue(void* buffer, rtl::TStream& stream) const override;
    void StoreValue(void* buffer, const rtl::Variant& value) const override;
    void StreamOutValue(const void* buffer, rtl::TStream& stream) const override;
    int CompareItems(const void* value1, const void* value2) const override;
    void LoadDirect(const void* value, rtl::Variant& result) const override;
    rtl::VarTypeCode VariantTypeCode() const override { return rtl::varString; }
    bool HoldsText() const override { return true; }
    void Dereference(const void*& address) const override;
};

// Inherits CompareBuffers, BufferSize, HoldsText and Dereference, which deal with the pointer, and
// replaces the methods that deal with the characters. ReleaseBuffer is one of these because a
// value must be deleted as the type it was created as.
class TclWideStringValueType final : public TclStringValueType {
public:
    CL_VALUE_TYPE_CLASS(TclWideStringValueType)
    void ReleaseBuffer(void* buffer) const override;
    void LoadValue(const void* buffer, rtl::Variant& value) const override;
    void StreamInValue(void* buffer, rtl::TStream& stream) const override;
    void StoreValue(void* buffer, const rtl::Variant& value) const override;
    void StreamOutValue(const void* buffer, rtl::TStream& stream) const override;
    int CompareItems(const void* value1, const void* value2) const override;
    void LoadDirect(const void* value, rtl::Variant& result) const override;
    rtl::VarTypeCode VariantTypeCode() const override { return rtl::varOleStr; }
};

// A fixed-size value stored in the buffer itself.
template <class T, rtl::VarTypeCode Code>
class TclPlainValueType : public TclValueType {
public:
    // The size follows from T: 2 bytes for std::int16_t, 8 for double. A derived class must read
    // and write exactly that type.
    int BufferSize() const override { return int(sizeof(T)); }
    // The value starts at the first byte of the buffer, so both addresses are the same. The call
    // is virtual and ends in the derived class, which knows how to convert its T.
    void LoadValue(const void* buffer, rtl::Variant& value) const override { LoadDirect(buffer, value); }
    rtl::VarTypeCode VariantTypeCode() const override { return Code; }
};

// Has the size of TclWordValueType but another range: the bytes FF FF are -1 here and 65535 there,
// so the two cannot share comparison or loading.
class TclSmallintValueType final : public TclPlainValueType<std::int16_t, rtl::varSmallint> {
public:
    CL_VALUE_TYPE_CLASS(TclSmallintValueType)
    void StreamInValue(void* buffer, rtl::TStream& stream) const override;
    void StoreValue(void* buffer, const rtl::Variant& value) const override;
    void StreamOutValue(const void* buffer, rtl::TStream& stream) const override;
    int CompareItems(const void* value1, const void* value2) const override;
    void LoadDirect(const void* value, rtl::Variant& result) const override;
};

// Not final, because TclObjectValueType derives from it. That class overrides every value method
// declared here, but a method added here would reach it too.
class TclIntegerValueType : public TclPlainValueType<std::int32_t, rtl::varInteger> {
public:
    CL_VALUE_TYPE_CLASS(TclIntegerValueType)
    void StreamInValue(void* buffer, rtl::TStream& stream) const override;
    void StoreValue(void* buffer, const rtl::Variant& value) const override;
    void StreamOutValue(const void* buffer, rtl::TStream& stream) const override;
    int CompareItems(const void* value1, const void* value2) const override;
    void LoadDirect(const void* value, rtl::Variant& result) const override;
};

class TclWordValueType final : public TclPlainValueType<std::uint16_t, rtl::varWord> {
public:
    CL_VALUE_TYPE_CLASS(TclWordValueType)
    void StreamInValue(void* buffer, rtl::TStream& stream) const override;
    void StoreValue(void* buffer, const rtl::Variant& value) const override;
    void StreamOutValue(const void* buffer, rtl::TStream& stream) const override;
    int CompareItems(const void* value1, const void* value2) const override;
    void LoadDirect(const void* value, rtl::Variant& result) const override;
};

// Stored as a byte and not as a C++ bool: reading a bool whose byte is neither 0 nor 1 is
// undefined, while a std::uint8_t can hold any byte.
class TclBooleanValueType final : public TclPlainValueType<std::uint8_t, rtl::varBoolean> {
public:
    CL_VALUE_TYPE_CLASS(TclBooleanValueType)
    void StreamInValue(void* buffer, rtl::TStream& stream) const override;
    void StoreValue(void* buffer, const rtl::Variant& value) const override;
    void StreamOutValue(const void* buffer, rtl::TStream& stream) const override;
    int CompareItems(const void* value1, const void* value2) const override;
    void LoadDirect(const void* value, rtl::Variant& result) const override;
};

class TclFloatValueType final : public TclPlainValueType<double, rtl::varDouble> {
public:
    CL_VALUE_TYPE_CLASS(TclFloatValueType)
    void StreamInValue(void* buffer, rtl::TStream& stream) const override;
    void StoreValue(void* buffer, const rtl::Variant& value) const override;
    void StreamOutValue(const void* buffer, rtl::TStream& stream) const override;
    int CompareItems(const void* value1, const void* value2) const override;
    void LoadDirect(const void* value, rtl::Variant& result) const override;
};

// Same storage as TclLargeIntValueType, but a varCurrency integer counts ten-thousandths: 12.5 is
// 125000. Only the class tells the two apart, so mixing them up is wrong by a factor of 10000.
class TclCurrencyValueType final : public TclPlainValueType<std::int64_t, rtl::varCurrency> {
public:
    CL_VALUE_TYPE_CLASS(TclCurrencyValueType)
    void StreamInValue(void* buffer, rtl::TStream& stream) const override;
    void StoreValue(void* buffer, const rtl::Variant& value) const override;
    void StreamOutValue(const void* buffer, rtl::TStream& stream) const override;
    int CompareItems(const void* value1, const void* value2) const override;
    void LoadDirect(const void* value, rtl::Variant& result) const override;
};

// Same storage as TclFloatValueType, with varDate's meaning: whole days since 30 December 1899
// plus the time as a fraction, so 1.5 is noon on 31 December 1899. The only class with its own
// DefaultText.
class TclDateTimeValueType final : public TclPlainValueType<double, rtl::varDate> {
public:
    CL_VALUE_TYPE_CLASS(TclDateTimeValueType)
    void DefaultText(const void* buffer, std::string& text) const override;
    void StreamInValue(void* buffer, rtl::TStream& stream) const override;
    void StoreValue(void* buffer, const rtl::Variant& value) const override;
    void StreamOutValue(const void* buffer, rtl::TStream& stream) const override;
    int CompareItems(const void* value1, const void* value2) const override;
    void LoadDirect(const void* value, rtl::Variant& result) const override;
};

class TclLargeIntValueType final : public TclPlainValueType<std::int64_t, rtl::varInt64> {
public:
    CL_VALUE_TYPE_CLASS(TclLargeIntValueType)
    void StreamInValue(void* buffer, rtl::TStream& stream) const override;
    void StoreValue(void* buffer, const rtl::Variant& value) const override;
    void StreamOutValue(const void* buffer, rtl::TStream& stream) const override;
    int CompareItems(const void* value1, const void* value2) const override;
    void LoadDirect(const void* value, rtl::Variant& result) const override;
};

// Travels as its text in the tagged format.
class TclFMTBcdValueType final : public TclPlainValueType<rtl::TBcd, rtl::varFMTBcd> {
public:
    CL_VALUE_TYPE_CLASS(TclFMTBcdValueType)
    void StreamInValue(void* buffer, rtl::TStream& stream) const override;
    void StoreValue(void* buffer, const rtl::Variant& value) const override;
    void StreamOutValue(const void* buffer, rtl::TStream& stream) const override;
    int CompareItems(const void* value1, const void* value2) const override;
    void LoadDirect(const void* value, rtl::Variant& result) const override;
};

// Travels as a date in the tagged format.
class TclSQLTimeStampValueType final : public TclPlainValueType<rtl::TSQLTimeStamp, rtl::varSQLTimeStamp> {
public:
    CL_VALUE_TYPE_CLASS(TclSQLTimeStampValueType)
    void StreamInValue(void* buffer, rtl::TStream& stream) const override;
    void StoreValue(void* buffer, const rtl::Variant& value) const override;
    void StreamOutValue(const void* buffer, rtl::TStream& stream) const override;
    int CompareItems(const void* value1, const void* value2) const override;
    void LoadDirect(const void* value, rtl::Variant& result) const override;
};

// The buffer holds a pointer to the variant, so a method given a buffer has to allow for null
// before it follows the pointer.
class TclVariantValueType final : public TclValueType {
public:
    CL_VALUE_TYPE_CLASS(TclVariantValueType)
    int CompareBuffers(const void* buffer1, const void* buffer2) const override;
    void ReleaseBuffer(void* buffer) const override;
    int BufferSize() const override { return int(sizeof(void*)); }
    void LoadValue(const void* buffer, rtl::Variant& value) const override;
    void StreamInValue(void* buffer, rtl::TStream& stream) const override;
    void StoreValue(void* buffer, const rtl::Variant& value) const override;
    void StreamOutValue(const void* buffer, rtl::TStream& stream) const override;
    int CompareItems(const void* value1, const void* value2) const override;
    void LoadDirect(const void* value, rtl::Variant& result) const override;
    void Dereference(const void*& address) const override;
};

// An owned object, loaded as an object reference; nothing of it travels in a stream.
class TclObjectValueType final : public TclIntegerValueType {
public:
    CL_VALUE_TYPE_CLASS(TclObjectValueType)
    void ReleaseBuffer(void* buffer) const override;
    // The inherited size would be the 4 bytes of std::int32_t, too few for a pointer on a 64-bit
    // platform.
    int BufferSize() const override { return int(sizeof(void*)); }
    // Hands on the buffer address itself, so LoadDirect gets the place where the object pointer
    // lies and not the object. Accordingly Dereference is not overridden here, unlike in the
    // string and variant classes.
    void LoadValue(const void* buffer, rtl::Variant& value) const override { LoadDirect(buffer, value); }
    void StreamInValue(void* buffer, rtl::TStream& stream) const override;
    void StoreValue(void* buffer, const rtl::Variant& value) const override;
    void StreamOutValue(const void* buffer, rtl::TStream& stream) const override;
    int CompareItems(const void* value1, const void* value2) const override;
    void LoadDirect(const void* value, rtl::Variant& result) const override;
    // Object references are 64 bits wide.
    rtl::VarTypeCode VariantTypeCode() const override { return rtl::varInt64; }
};

#undef CL_VALUE_TYPE_CLASS

class TclValueTypeClassList {
public:
    void Register(TclValueTypeClass valueType);
    void Unregister(TclValueTypeClass valueType);
    int Count() const { return int(items_.size()); }
    // The index must lie between 0 and Count() - 1, as the vector access does not check it.
    TclValueTypeClass Item(int index) const { return items_[size_t(index)]; }

private:
    std::vector<TclValueTypeClass> items_;
};

// The shared registry, made on first use.
TclValueTypeClassList& clValueTypeClassList();

namespace detail {
// Registers the fourteen classes; the finalisation unregisters them and drops the registry.
void InitializeDataStorage();
void FinalizeDataStorage();
}  // namespace detail

}  // namespace editors
