#pragma once

#include "dtm/DeviceModel/commands/CommandAssembler.h"
#include "dtm/DeviceModel/commands/CommandSelector.h"
#include "dtm/DeviceModel/communication/CommunicationOptimizer.h"
#include "dtm/DeviceModel/communication/IExchangeObserver.h"
#include "dtm/DeviceModel/memory/Parameters.h"

#include <functional>
#include <utility>

class CBaseException;
class CBaseLibraryInterfaces;
class IDTMNotification;

/// The device model's gateway to the device, for any bus. It runs on the DTM's worker thread, one request at a time.
///
/// A derived class supplies ExecuteReadCommand and ExecuteWriteCommand. It runs the command's actions before and after
/// the exchange, calls SetIsCommunicating around it, and SignalSyncronizerCommunicationError when it fails.
class CCommunicationService : public ICommunication, public ICommandBasedCommunication {
public:
    CCommunicationService(CParameters& parameters, IDTMNotification* dtm, ICommonServices& services,
                          IUIManager* uiManager);

    /// These two skip a parameter that is hidden, or whose handling does not allow the direction.
    void ReadParameter(ParameterId id) override;
    void WriteParameter(ParameterId id, bool refreshDependents) override;
    void HandleCommunicationRequest(const CommunicationRequest& request) override;
    ICommunicationOptimizer* GetOptimizer() const override { return m_optimizer.get(); }
    void SetOptimizer(std::unique_ptr<ICommunicationOptimizer> optimizer) override;
    /// By its label or, where the parameter has none, by the record that carries it.
    std::wstring NameParameter(ParameterId id) const override;
    std::vector<ParameterId> CarriedBy(ParameterId id, CommandDirection direction,
                                       const IVirtualMemory& set) const override;
    /// Null for none. It hears of every exchange until it is taken away again.
    void SetExchangeObserver(IExchangeObserver* observer) { m_observer = observer; }
    void HoldConnection() override { m_held = Hold::Kept; }
    bool ReleaseConnection() override { return std::exchange(m_held, Hold::None) != Hold::Broken; }

    CCommandAssembler& GetCommandAssembler() override { return m_assembler; }
    CCommandSelector& GetCommandSelector() override { return m_selector; }
    CCommandIdentifier GetReadCommandIdentifier(ParameterId id) const override;
    CCommandIdentifier GetWriteCommandIdentifier(ParameterId id) const override;

    /// Lets a derived class take its access to the bus.
    virtual void AddDeviceCommunication(CBaseLibraryInterfaces*) {}
    void SetActionExecutor(IOperations* executor) { m_actionExecutor = executor; }

    /// These four are true when the parameter has no such action. A failure is logged.
    bool ExecutePreReadAction(ParameterId id);
    bool ExecutePreWriteAction(ParameterId id);
    bool ExecutePostReadAction(ParameterId id);
    bool ExecutePostWriteAction(ParameterId id);

protected:
    CParameters& GetParameters() const { return m_parameters; }
    ICommonServices& GetCommonServices() const { return m_services; }
    void LogError(const std::wstring& text, const std::wstring& details) const;
    /// Shows the text in the frame.
    void SignalError(const std::wstring& text) const;
    /// Forgets the pending reads, if there is an optimizer.
    void ResetOptimizer() const;

    /// Tells the user interfaces, if there are any and the state is new to them. Never throws.
    void SetIsCommunicating(bool communicating);
    /// Reports a failed exchange to the log and the frame, and throws.
    [[noreturn]] void SignalSyncronizerCommunicationError(const CBaseException& error);

    /// The only ways in which a derived class moves values between the device and the selected set, so that the
    /// exchange observer hears of each: stores the answer of a read, and composes the request of a write and runs
    /// `send` with it, which sends it and throws when the device has not answered that it took it.
    void StoreResponse(const CCommandIdentifier& read, std::wstring_view response);
    void SendRequest(const CCommandIdentifier& write, const std::function<void(std::wstring_view request)>& send);
    /// The only way in which a derived class connects: the exchange observer hears of it, for nothing that was known of
    /// the device before is known of the one that `connect` reaches; then `connect` makes the new connection.
    void Connect(const std::function<void()>& connect);

    /// These four throw when an action fails. The first one also reads the parameters that name the command's units.
    void ExecutePossiblePreReadActions(const CCommand& command);
    void ExecutePossiblePostReadActions(const CCommand& command);
    void ExecutePossiblePreWriteActions(const CCommand& command);
    void ExecutePossiblePostWriteActions(const CCommand& command);

private:
    using Items = std::span<const CTransactionItem>;
    using Heard = void (IExchangeObserver::*)(const IVirtualMemory& set, std::span<const ParameterId> ids);

    /// Tells the observer, if there is one, of the items' parameters in the selected set. The caller holds the lock.
    void Tell(Heard heard, Items items) const;

    bool IsParameterAvailable(ParameterId id) const;
    void RefreshDependentParameters(ParameterId id);
    std::set<ParameterId> CollectUnitParameterIds(Items items) const;
    void ReadUnitParameters(Items items);
    bool ExecuteAction(ParameterId id, MethodId (IParameterAction::*getAction)() const, const wchar_t* function);
    const CTransactionItem* ExecuteActions(Items items, bool (CCommunicationService::*execute)(ParameterId));
    void ReportFailure(ParameterId id, const wchar_t* messageKey, const wchar_t* logText) const;
    /// The name of the record that the command carries; empty where the bus has no names for them.
    virtual std::wstring NameRecord(const CCommand&) const { return {}; }

    CParameters& m_parameters;
    IDTMNotification* const m_dtm;
    ICommonServices& m_services;
    IUIManager* const m_uiManager;
    CCommandSelector m_selector;
    CCommandAssembler m_assembler;
    std::unique_ptr<ICommunicationOptimizer> m_optimizer;
    IExchangeObserver* m_observer = nullptr;
    IOperations* m_actionExecutor = nullptr;
    bool m_communicating = false;
    bool m_refreshing = false;
    enum class Hold { None, Kept, Broken };
    Hold m_held = Hold::None;
};
