#pragma once

#include "interfaces/OrbanyteSatellite.h"
#include "interfaces/Protocol.h"
#include "platform/com/Ptr.h"

#include <cstdint>
#include <string>
#include <string_view>

// The calls into the DTM. A failure is thrown as com::Error, and an empty pointer as E_POINTER.

/// An interface that the DTM need not offer: empty on E_NOINTERFACE or without an object, any other failure throws.
template <class Interface>
com::Ptr<Interface> QueryOptional(IUnknown* object)
{
    com::Ptr<Interface> found;
    const HRESULT result = object ? object->QueryInterface(__uuidof(Interface), found.PutVoid()) : E_NOINTERFACE;
    if (FAILED(result) && result != E_NOINTERFACE) {
        throw com::Error(result);
    }
    return found;
}

/// The kind of parameter that the DTM names beside a description.
enum class DescriptionKind : int32_t {
    Numeric = 0,
    String = 1,
    Enumeration = 2,
    BitEnumeration = 3,
    Other = 4,
    Structured = 5,
    DateOrTime = 6,
    ValueArray = 7,
};

struct FetchedDescription {
    DescriptionKind kind;
    std::wstring controlData;
};

FetchedDescription GetParameterDescription(const com::Ptr<IParameterAccess>& access, ViewType viewType,
                                           uint32_t parameterId);

/// Returns the DTM's message, which is empty when it has taken the value.
[[nodiscard]] std::wstring SetEngineeringValue(const com::Ptr<IParameterAccess>& access, ViewType viewType,
                                               uint32_t parameterId, std::wstring_view value);

bool StartMethod(const com::Ptr<IMethodInteraction>& methods, std::wstring_view progId, std::wstring_view methodName);
bool CancelMethod(const com::Ptr<IMethodInteraction>& methods, std::wstring_view detail);
bool SetUserInput(const com::Ptr<IMethodInteraction>& methods, std::wstring_view detail);
