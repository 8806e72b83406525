#pragma once

#include "interfaces/OrbanyteSatellite.h"
#include "ui/toolkit/utilities/SatelliteCalls.h"

class CEditModel;
class ITextResource;
class IUIController;

/// The user interface's side of the read of the whole data set with which a DTM can start a session. This device's
/// reads nothing, so there is nothing to ask the user, and the edit model ends the session itself.
class CConsistencyUploaderProxy {
public:
    explicit CConsistencyUploaderProxy(CEditModel& owner) : m_owner(owner) {}

    void Initialize(IUIController& controller, IUnknown* dtm, ITextResource* texts, std::wstring progId)
    {
        m_controller = &controller;
        m_userInteraction = QueryOptional<IUserInteraction>(dtm);
        m_texts = texts;
        m_progId = std::move(progId);
    }

private:
    CEditModel& m_owner;
    IUIController* m_controller = nullptr;
    com::Ptr<IUserInteraction> m_userInteraction;
    ITextResource* m_texts = nullptr;
    std::wstring m_progId;
};
