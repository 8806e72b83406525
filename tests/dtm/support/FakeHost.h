/*
 * Gives the code under test a full set of ports and serves as its callback too, with one log that
 * shows the order of calls across the ports. The tag and the data set state that the callback
 * reports come from `status`, and `persistence` describes that same state, so a test sets them in
 * one place.
 */
#pragma once

#include "dtm/ports/IDTMBaseCallback.h"
#include "dtm/ports/IDTMHost.h"
#include "tests/dtm/support/FakePorts.h"

#include <stdexcept>

/// A DTM made of fakes, all of which record into `calls`. A test that needs product hooks derives from it.
class FakeHost : public IDTMHost, public IDTMBaseCallback {
public:
    IDTMNotification& GetNotification() override { return notification; }
    IContainerServices& GetContainerServices() override { return container; }
    IDTMStatus& GetStatus() override { return status; }
    IFdtInterfaceAccess& GetInterfaceAccess() override { return interfaces; }
    IChannelAdministration& GetChannelAdministration() override { return channels; }
    IDTMBaseCallback& GetCallback() override { return *this; }
    IUIManager& GetUIManager() override { return ui; }
    IPersistenceManager& GetPersistenceManager() override { return persistence; }
    IUserInfo& GetUserInfo() override { return user; }
    CFunctionManager& GetFunctionManager() override { return Given(functions); }
    CDeviceType& GetDeviceType() override { return Given(deviceType); }
    void LockPublishUnlockSequence() override { calls.Record(L"LockPublishUnlockSequence"); }
    bool MayChangeDataSet(const CLocation&) override
    {
        calls.Record(L"MayChangeDataSet");
        return user.level != UserLevel::Observer;
    }
    void PublishChangeByFrame() override { calls.Record(L"PublishChangeByFrame"); }

    std::wstring Callback_GetTag() const override { return status.tag; }
    IDataSetState* Callback_GetDataSet() override { return &status; }

    // Stays ahead of the fakes: members are built in this order and destroyed in reverse, so the
    // log outlives those that refer to it.
    CallLog calls;
    FakeNotification notification{calls};
    FakeContainerServices container{calls};
    FakeStatus status{calls};
    FakeInterfaceAccess interfaces;
    FakeUIManager ui{calls};
    FakePersistenceManager persistence{calls, &status};
    FakeUserInfo user;
    FakeChannelAdministration channels{calls};

    // Real objects of a higher layer, which a test that needs them supplies.
    CFunctionManager* functions = nullptr;
    CDeviceType* deviceType = nullptr;

private:
    template <class T>
    static T& Given(T* object)
    {
        // A missing object ends in an exception that names the cause, not in a reference bound to
        // null.
        return object ? *object : throw std::logic_error("The test has not given this object to its FakeHost");
    }
};
