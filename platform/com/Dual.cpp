#include "platform/com/Dual.h"

namespace com {

Ptr<ITypeInfo> LoadTypeInfo(const TypeLibrary& library, REFGUID type)
{
    constexpr LCID kEnglish = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);

    // COM falls back from English to the neutral locale, so this finds libraries of either.
    Ptr<ITypeLib> types;
    Check(LoadRegTypeLib(library.id, library.major, library.minor, kEnglish, types.Put()));
    Ptr<ITypeInfo> info;
    Check(types->GetTypeInfoOfGuid(type, info.Put()));
    return info;
}

} // namespace com
