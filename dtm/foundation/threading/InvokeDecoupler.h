#pragma once

#include <memory>

/// One call for CInvokeDecoupler.
class IDecoupledFunctionObject {
public:
    virtual ~IDecoupledFunctionObject() = default;
    virtual void Execute() = 0;
};

/// Makes one call on a thread and in an apartment of its own. Nobody waits for it, and what it throws is logged.
class CInvokeDecoupler {
public:
    /// False for a null object and when no thread starts; the object then stays with the caller.
    static bool InvokeAsync(std::unique_ptr<IDecoupledFunctionObject>&& function);

private:
    static unsigned ThreadProc(std::unique_ptr<IDecoupledFunctionObject> function);
};
