#include "dtm/core/persistence/VariantStream.h"

#include "platform/com/Bstr.h"
#include "platform/com/Ptr.h"
#include "platform/com/Variant.h"

namespace {

constexpr ULONG kTerminatorSize = sizeof(wchar_t);
/// The largest text of a value, in bytes with its terminator, that is written and read.
constexpr ULONG kLargestTextSize = 0x100000;

/// The size of a value that is stored as its own bytes; 0 for the other types.
ULONG FixedSize(VARTYPE type)
{
    switch (type) {
    case VT_I1:
    case VT_UI1:
        return sizeof(BYTE);
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
        return sizeof(SHORT);
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR:
        return sizeof(LONG);
    case VT_I8:
    case VT_UI8:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
        return sizeof(LONGLONG);
    default:
        return 0;
    }
}

bool IsObject(VARTYPE type)
{
    return type == VT_UNKNOWN || type == VT_DISPATCH;
}

/// A null value and an array have no text to stand for them.
bool CanBeSaved(VARTYPE type)
{
    return type != VT_NULL && (type & VT_ARRAY) == 0;
}

void Read(IStream& stream, void* bytes, ULONG size)
{
    ULONG read = 0;
    if (size > 0 && (com::Check(stream.Read(bytes, size, &read)) != S_OK || read != size)) {
        throw com::Error(E_FAIL);
    }
}

template <class T>
T Read(IStream& stream)
{
    T value{};
    Read(stream, &value, sizeof(value));
    return value;
}

void Write(IStream& stream, const void* bytes, ULONG size)
{
    ULONG written = 0;
    com::Check(stream.Write(bytes, size, &written));
    if (written != size) {
        throw com::Error(STG_E_MEDIUMFULL);
    }
}

com::Variant Convert(const com::Variant& value, VARTYPE type)
{
    com::Variant result;
    // The project may be opened in another locale than the one in which it was saved.
    com::Check(VariantChangeTypeEx(result.Put(), const_cast<VARIANT*>(&value.Get()), LOCALE_INVARIANT,
                                   VARIANT_NOVALUEPROP, type));
    return result;
}

/// A null text or a null object.
com::Variant NullOf(VARTYPE type)
{
    com::Variant value;
    V_VT(value.Put()) = type;
    return value;
}

com::Variant ReadText(IStream& stream)
{
    const auto size = Read<ULONG>(stream);
    if (size == 0) {
        return NullOf(VT_BSTR);
    }
    if (size < kTerminatorSize || size > kLargestTextSize) {
        throw com::Error(E_UNEXPECTED);
    }
    std::wstring text((size - 1) / sizeof(wchar_t), L'\0');
    Read(stream, text.data(), size - kTerminatorSize);
    if (Read<wchar_t>(stream) != L'\0') {
        throw com::Error(E_UNEXPECTED);
    }
    return com::Variant(text);
}

com::Variant ReadTextOrGoBack(IStream& stream, ULARGE_INTEGER start)
{
    try {
        return ReadText(stream);
    } catch (const com::Error&) {
        stream.Seek({.QuadPart = static_cast<LONGLONG>(start.QuadPart)}, STREAM_SEEK_SET, nullptr);
        throw;
    }
}

void WriteText(IStream& stream, BSTR text)
{
    const ULONG size = text ? SysStringByteLen(text) + kTerminatorSize : 0;
    // What could not be read again is not written, so that the project can be opened with what it held before.
    if (size > kLargestTextSize) {
        throw com::Error(STG_E_DOCFILETOOLARGE);
    }
    Write(stream, &size, sizeof(size));
    if (text) {
        Write(stream, text, size);
    }
}

template <class Persist>
void SaveObject(IStream& stream, Persist& object)
{
    CLSID classId{};
    com::Check(object.GetClassID(&classId));
    Write(stream, &classId, sizeof(classId));
    com::Check(object.Save(&stream, TRUE));
}

void WriteObject(IStream& stream, const com::Ptr<IUnknown>& object)
{
    if (!object) {
        Write(stream, &CLSID_NULL, sizeof(CLSID));
    } else if (const auto persist = object.TryAs<IPersistStream>()) {
        SaveObject(stream, *persist);
    } else {
        SaveObject(stream, *object.As<IPersistStreamInit>());
    }
}

} // namespace

com::Variant ReadVariantFromStream(IStream& stream)
{
    ULARGE_INTEGER start{};
    com::Check(stream.Seek({}, STREAM_SEEK_CUR, &start));
    const auto type = Read<VARTYPE>(stream);

    if (const ULONG size = FixedSize(type)) {
        VARIANT value{};
        V_VT(&value) = type;
        Read(stream, &V_I8(&value), size);
        return com::Variant(value);
    }
    if (IsObject(type)) {
        if (Read<CLSID>(stream) != CLSID_NULL) {
            throw com::Error(E_ACCESSDENIED);
        }
        return NullOf(type);
    }
    // Taken, it would fail every later save of the project.
    if (!CanBeSaved(type)) {
        throw com::Error(DISP_E_TYPEMISMATCH);
    }
    // A text is moved, because copying would make a null text an empty one.
    com::Variant text = ReadTextOrGoBack(stream, start);
    return type == VT_BSTR ? std::move(text) : Convert(text, type);
}

void WriteVariantToStream(const com::Variant& value, IStream& stream)
{
    const VARTYPE type = value.Type();
    Write(stream, &type, sizeof(type));

    if (const ULONG size = FixedSize(type)) {
        Write(stream, &V_I8(&value.Get()), size);
    } else if (IsObject(type)) {
        WriteObject(stream, V_UNKNOWN(&value.Get()));
    } else if (type == VT_BSTR) {
        WriteText(stream, V_BSTR(&value.Get()));
    } else if (!CanBeSaved(type)) {
        throw com::Error(DISP_E_TYPEMISMATCH);
    } else {
        const com::Variant text = Convert(value, VT_BSTR);
        WriteText(stream, V_BSTR(&text.Get()));
    }
}
