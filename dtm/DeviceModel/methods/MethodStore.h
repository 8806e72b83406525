#pragma once

#include "dtm/DeviceModel/common/ModelTypes.h"
#include "dtm/DeviceModel/methods/IMethod.h"

#include <map>
#include <memory>

class ICommonServices;

/// Owns the device's methods.
class CMethodStore {
public:
    explicit CMethodStore(ICommonServices& services) : m_services(services) {}

    /// An id keeps its first method.
    void AddMethod(std::unique_ptr<IMethod> method, MethodId id);
    bool Contains(MethodId id) const { return m_methods.contains(id); }
    /// Null for an unknown id, which is logged.
    IMethod* FindMethod(MethodId id) const;

private:
    ICommonServices& m_services;
    std::map<MethodId, std::unique_ptr<IMethod>> m_methods;
};
