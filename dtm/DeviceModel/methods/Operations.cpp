#include "dtm/DeviceModel/methods/Operations.h"

#include "dtm/DeviceModel/common/CommonServices.h"
#include "dtm/DeviceModel/methods/MethodEnvironment.h"

COperations::COperations(CMethodEnvironment& environment)
    : m_services(environment.commonServices), m_store(environment.commonServices)
{
    environment.methodStore = &m_store;
}

bool COperations::StartMethod(MethodId id, const std::wstring& argument)
{
    if (IsMethodRunning()) {
        LogOverlappingStart(argument.empty());
    } else if (IMethod* method = FindMethod(id)) {
        m_running = method;
        try {
            method->Run(argument);
        } catch (...) {
            // Otherwise no method could ever be started again.
            m_running = nullptr;
            throw;
        }
        m_running = nullptr;
    }
    return true;
}

void COperations::LogOverlappingStart(bool fromAction) const
{
    IDeviceModelLogger& logger = m_services.GetLogger();
    if (fromAction) {
        logger.Log(ModelLogLevel::Warning, L"Possible endless recursion in Method Layer. The Method is not executed!",
                   L"There is a method call while another method is running. "
                   L"This is probably an Action which is calling another action");
    } else {
        logger.Log(ModelLogLevel::Error, L"Possible Corruption in Method Layer.",
                   L"There is a method call while another method is running. The Method is not executed!");
    }
}

bool COperations::StartMethodByName(const std::wstring& name, const std::wstring& argument)
{
    return StartMethod(m_services.GetLookup().GetIDForName(name), argument);
}

bool COperations::CancelMethod()
{
    if (IMethod* method = m_running) {
        method->Cancel();
        return true;
    }
    m_services.GetLogger().Log(ModelLogLevel::Warning, L"Corruption in Method Layer",
                               L"There is a cancel but no method is running.");
    return false;
}

bool COperations::SetResponse(const std::wstring& response)
{
    if (IMethod* method = m_running) {
        method->SetResponse(response);
        return true;
    }
    m_services.GetLogger().Log(ModelLogLevel::Error, L"There was a response for a method which is not running",
                               response);
    return false;
}

bool COperations::IsAvailable() const
{
    const IMethod* method = m_running;
    return !method || !method->IsBusy();
}

IMethod* COperations::FindMethodByName(const std::wstring& name) const
{
    return FindMethod(m_services.GetLookup().GetIDForName(name));
}

bool COperations::HasMethod(const std::wstring& name) const
{
    const MethodId id = m_services.GetLookup().FindIDForName(name);
    return id != 0 && m_store.Contains(id);
}
