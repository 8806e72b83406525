#pragma once

#include <string>
#include <string_view>

/// An item of the stored data set that reads and writes itself as text.
class IPersistence {
public:
    virtual ~IPersistence() = default;

    virtual void ReadFromXML(std::wstring_view xml) = 0;
    virtual std::wstring WriteToXML() const = 0;
    virtual bool IsModified() const = 0;
    virtual void ResetModified() = 0;
    /// Whether the item writes back a stored text that it could not read, in place of values of its own.
    virtual bool KeepsUnreadText() const { return false; }
    /// From now on the item writes values of its own, also where it kept a text that it could not read.
    virtual void DropUnreadText() {}
};
