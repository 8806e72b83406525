#pragma once

#include "dtm/DeviceModel/methods/MethodStore.h"

#include <atomic>

class CMethodEnvironment;

/// The method layer. The operations by name throw CBaseException for a name that the lookup does not know.
class IOperations {
public:
    virtual ~IOperations() = default;

    /// Returns when the method has ended. An unknown method, and a start while another one runs, are only logged.
    virtual bool StartMethod(MethodId id, const std::wstring& argument) = 0;
    virtual bool StartMethodByName(const std::wstring& name, const std::wstring& argument) = 0;
    /// These two are false when no method is running.
    virtual bool CancelMethod() = 0;
    virtual bool SetResponse(const std::wstring& response) = 0;
    /// False while a running method is busy.
    virtual bool IsAvailable() const = 0;
    virtual bool IsMethodRunning() const = 0;

    virtual IMethod* FindMethod(MethodId id) const = 0;
    virtual IMethod* FindMethodByName(const std::wstring& name) const = 0;
    /// Neither throws nor logs.
    virtual bool HasMethod(const std::wstring& name) const = 0;
};

/// Runs one method at a time. All starts come from one thread; cancels and responses may come from another.
class COperations final : public IOperations {
public:
    /// Enters its method store in the environment.
    explicit COperations(CMethodEnvironment& environment);

    bool StartMethod(MethodId id, const std::wstring& argument) override;
    bool StartMethodByName(const std::wstring& name, const std::wstring& argument) override;
    bool CancelMethod() override;
    bool SetResponse(const std::wstring& response) override;
    bool IsAvailable() const override;
    bool IsMethodRunning() const override { return m_running != nullptr; }

    IMethod* FindMethod(MethodId id) const override { return m_store.FindMethod(id); }
    IMethod* FindMethodByName(const std::wstring& name) const override;
    bool HasMethod(const std::wstring& name) const override;

private:
    void LogOverlappingStart(bool fromAction) const;

    ICommonServices& m_services;
    CMethodStore m_store;
    std::atomic<IMethod*> m_running = nullptr;
};
