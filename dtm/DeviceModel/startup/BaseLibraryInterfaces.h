#pragma once

#include <string>

class IDTMHost;

/// The DTM's side of the device model, which owns none of it. A bus adds its access to the device in a derived class.
class CBaseLibraryInterfaces {
public:
    CBaseLibraryInterfaces(IDTMHost& host, std::wstring directory) : dtm(host), moduleDirectory(std::move(directory)) {}
    virtual ~CBaseLibraryInterfaces() = default;

    IDTMHost& dtm;
    const std::wstring moduleDirectory;
};
