#pragma once

#include "dtm/foundation/text/FdtEnumerations.h"

#include <string>
#include <string_view>

class IDTMNotification;

/// A function that the DTM offers in the frame's menus.
class IFunction {
public:
    virtual ~IFunction() = default;

    virtual long GetId() const = 0;
    virtual bool IsAvailable(OperationPhase phase) const = 0;
    virtual bool IsVisible() const = 0;
    virtual bool IsChecked() const = 0;
    virtual bool HasLabel() const = 0;
    virtual std::wstring GetLabel() const = 0;
    virtual bool HasName() const = 0;
    virtual std::wstring GetName() const = 0;
};

/// Offered by a function that has a user interface.
class IFunctionActiveXInfo {
public:
    virtual ~IFunctionActiveXInfo() = default;

    virtual std::wstring GetProgId() const = 0;
};

/// Offered by a function that runs itself.
class IFunctionCommand {
public:
    virtual ~IFunctionCommand() = default;

    /// Reports its end to `notification`, if there is one.
    virtual void Execute(std::wstring_view invokeId, IDTMNotification* notification) = 0;
};
