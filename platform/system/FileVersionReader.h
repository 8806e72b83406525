#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <windows.h>

/// Reads the version resource of a program or a DLL. Whatever is missing gives false or an empty text.
class CFileVersionReader {
public:
    static std::unique_ptr<CFileVersionReader> Create();

    /// The file of the server that is registered for the class.
    virtual bool LoadFromClassId(const CLSID& classId) = 0;
    /// Null stands for the program of the process.
    virtual bool LoadFromModule(HMODULE module) = 0;
    virtual bool Load(std::wstring_view path) = 0;

    // The commas of these two become full stops.
    virtual std::wstring GetFileVersion() const = 0;
    virtual std::wstring GetProductVersion() const = 0;
    virtual std::wstring GetProductName() const = 0;

    virtual ~CFileVersionReader() = default;
};
