#pragma once

#include "platform/com/Apartment.h"
#include "platform/com/Object.h"
#include "platform/thread/MessageWait.h"
#include "platform/thread/Thread.h"

#include <functional>
#include <utility>

/// A thread of its own apartment, which does `work` and ends.
inline Threading::ThreadInfo StartInApartment(std::function<void()> work)
{
    return Threading::StartThread([work] {
        const com::Apartment apartment;
        work();
    });
}

/// Serves calls into this apartment while it waits.
inline void Join(const Threading::ThreadInfo& thread)
{
    Threading::WaitWithMessageLoop(thread.GetHandle());
}

/// An object of the creating apartment, which runs `action` for every call.
class Callee : public com::Object<IPersist> {
public:
    explicit Callee(std::function<void()> action) : m_action(std::move(action)) {}

    STDMETHODIMP GetClassID(CLSID* id) override
    {
        *id = {};
        m_action();
        return S_OK;
    }

private:
    std::function<void()> m_action;
};
