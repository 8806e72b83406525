#include "dtm/DeviceModel/methods/MethodStore.h"

#include "dtm/DeviceModel/common/CommonServices.h"
#include "platform/text/Format.h"

void CMethodStore::AddMethod(std::unique_ptr<IMethod> method, MethodId id)
{
    m_methods.try_emplace(id, std::move(method));
}

IMethod* CMethodStore::FindMethod(MethodId id) const
{
    if (const auto found = m_methods.find(id); found != m_methods.end()) {
        return found->second.get();
    }
    m_services.GetLogger().Log(ModelLogLevel::Error, L"Access violation!",
                               text::Format(L"Method with id %d does not exist", id));
    return nullptr;
}
