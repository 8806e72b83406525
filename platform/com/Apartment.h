#pragma once

#include "platform/com/Error.h"

namespace com {

/// Keeps the calling thread in a COM apartment.
class Apartment {
public:
    explicit Apartment(DWORD model = COINIT_APARTMENTTHREADED) { Check(CoInitializeEx(nullptr, model)); }
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;
    ~Apartment() { CoUninitialize(); }
};

} // namespace com
