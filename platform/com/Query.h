#pragma once

#include "platform/com/Ptr.h"

namespace com {

/// Another interface of an object; empty when there is no object or it does not offer that one. Unlike with
/// Ptr::TryAs, any other failure throws.
template <class Interface, class Object>
Ptr<Interface> QueryOptional(const Ptr<Object>& object)
{
    Ptr<Interface> result;
    const HRESULT outcome = object ? object->QueryInterface(__uuidof(Interface), result.PutVoid()) : E_NOINTERFACE;
    if (FAILED(outcome) && outcome != E_NOINTERFACE) {
        throw Error(outcome);
    }
    return result;
}

} // namespace com
