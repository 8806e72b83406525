#pragma once

#include <cstdint>
#include <string>

/// The form in which another module throws an exception into the DTM. The DTM exports it and only ever catches it.
class __declspec(dllexport) IBaseExceptionAdapter {
public:
    IBaseExceptionAdapter();
    IBaseExceptionAdapter(const IBaseExceptionAdapter&);
    IBaseExceptionAdapter& operator=(const IBaseExceptionAdapter&);
    virtual ~IBaseExceptionAdapter();

    // Other modules depend on the order of these.
    virtual std::uint16_t GetErrorCode() const = 0;
    virtual std::wstring GetMessageText() const = 0;
    virtual std::wstring GetLocation() const = 0;
    virtual std::wstring GetDescription() const = 0;
};
