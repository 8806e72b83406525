#include "dtm/DeviceModel/communication/CommunicationService.h"

#include "platform/com/AutoFlag.h"
#include "dtm/DeviceModel/common/CommonServices.h"
#include "dtm/DeviceModel/methods/Operations.h"
#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "dtm/ports/IDTMNotification.h"
#include "dtm/ports/IUIManager.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"

#include <algorithm>
#include <utility>

namespace {

constexpr const wchar_t* kActionFailed = L"Error executing action";
constexpr const wchar_t* kExchangeFailed = L"Error during communication with synchronizer!";

bool Carries(std::span<const CTransactionItem> items, ParameterId id)
{
    return std::ranges::any_of(items, [id](const CTransactionItem& item) {
        return item.kind == ItemKind::Parameter && item.parameterId == id;
    });
}

} // namespace

CCommunicationService::CCommunicationService(CParameters& parameters, IDTMNotification* dtm, ICommonServices& services,
                                             IUIManager* uiManager)
    : m_parameters(parameters),
      m_dtm(dtm),
      m_services(services),
      m_uiManager(uiManager),
      m_selector(services),
      m_assembler(parameters, services, *this)
{
}

void CCommunicationService::HandleCommunicationRequest(const CommunicationRequest& request)
{
    switch (request.kind) {
    case CommandDirection::Read:
        ReadParameter(request.parameterId);
        break;
    case CommandDirection::Write:
        WriteParameter(request.parameterId, true);
        break;
    default:
        LogError(L"Unknown request", L"CCommunicationService::HandleCommunicationRequest");
    }
}

void CCommunicationService::ReadParameter(ParameterId id)
{
    try {
        if (IsParameterAvailable(id) && m_selector.HasReadCommand(id) &&
            m_parameters.GetPrimitiveParameter(id).IsReadable()) {
            ExecuteReadCommand(GetReadCommandIdentifier(id));
        }
        if (m_optimizer) {
            m_optimizer->RemovePending(id);
        }
    } catch (...) {
        ReportFailure(id, L"COMMUNICATION_SERVICE_ERROR_READING_PARAM", L"Error reading parameter");
        RethrowCurrent(L"CCommunicationService::ReadParameter");
    }
}

void CCommunicationService::WriteParameter(ParameterId id, bool refreshDependents)
{
    try {
        if (m_selector.HasWriteCommand(id) && !m_parameters.Contains(id)) {
            // The id only names a command.
            ExecuteWriteCommand(GetWriteCommandIdentifier(id));
        } else if (IsParameterAvailable(id) && m_parameters.GetPrimitiveParameter(id).IsWritable()) {
            ExecuteWriteCommand(GetWriteCommandIdentifier(id));
            if (refreshDependents) {
                RefreshDependentParameters(id);
            }
        }
    } catch (...) {
        ReportFailure(id, L"ERROR_WRITING_PARAM", L"Error writing parameter");
        RethrowCurrent(L"CCommunicationService::WriteParameter");
    }
}

bool CCommunicationService::IsParameterAvailable(ParameterId id) const
{
    return m_parameters.GetPrimitiveParameter(id).IsVisible();
}

void CCommunicationService::RefreshDependentParameters(ParameterId id)
{
    const com::CAutoFlag refreshing(m_refreshing);
    for (const CPrimitiveParameter* dependent : m_parameters.GetPrimitiveParameter(id).GetDependentParameters()) {
        ReadParameter(dependent->GetId());
    }
}

void CCommunicationService::SetOptimizer(std::unique_ptr<ICommunicationOptimizer> optimizer)
{
    m_optimizer = std::move(optimizer);
}

void CCommunicationService::ResetOptimizer() const
{
    if (m_optimizer) {
        m_optimizer->Reset();
    }
}

std::wstring CCommunicationService::NameParameter(ParameterId id) const
{
    if (const CParameterBase* parameter = m_parameters.Contains(id) ? m_parameters.GetParameter(id) : nullptr) {
        if (const std::wstring label = parameter->GetLabel(); !label.empty()) {
            if (std::wstring shown = GetLanguageText(label); !shown.empty()) {
                return shown;
            }
        }
    }
    const auto nameRecord = [&](CommandDirection direction) {
        const CCommand* command =
            m_assembler.GetCommand(m_selector.GetCommandIdentifierForParameter(id, direction).commandId);
        return command ? NameRecord(*command) : std::wstring();
    };
    std::wstring record = m_selector.HasReadCommand(id) ? nameRecord(CommandDirection::Read) : std::wstring();
    if (record.empty() && m_selector.HasWriteCommand(id)) {
        record = nameRecord(CommandDirection::Write);
    }
    return record.empty() ? text::ToString(id) : record;
}

std::vector<ParameterId> CCommunicationService::CarriedBy(ParameterId id, CommandDirection direction,
                                                          const IVirtualMemory& set) const
{
    const bool read = direction == CommandDirection::Read;
    std::vector<ParameterId> ids;
    if (read ? !m_selector.HasReadCommand(id) : !m_selector.HasWriteCommand(id)) {
        return ids;
    }
    const auto items = read ? m_assembler.GetResponseItems(GetReadCommandIdentifier(id))
                            : m_assembler.GetRequestItems(GetWriteCommandIdentifier(id));
    for (const CTransactionItem& item : items) {
        if (const auto carried = ResolveItem(set, item)) {
            ids.push_back(*carried);
        }
    }
    return ids;
}

CCommandIdentifier CCommunicationService::GetReadCommandIdentifier(ParameterId id) const
{
    return m_selector.GetCommandIdentifierForParameter(id, CommandDirection::Read);
}

CCommandIdentifier CCommunicationService::GetWriteCommandIdentifier(ParameterId id) const
{
    return m_selector.GetCommandIdentifierForParameter(id, CommandDirection::Write);
}

void CCommunicationService::ExecutePossiblePreReadActions(const CCommand& command)
{
    const Items items = command.GetResponseItems();
    if (const CTransactionItem* failed = ExecuteActions(items, &CCommunicationService::ExecutePreReadAction)) {
        throw failed->kind == ItemKind::Parameter
            ? CBaseException(L"CCommunicationService::ExecutePossiblePreReadActions", kActionFailed)
            : CBaseException();
    }
    if (!m_refreshing) {
        ReadUnitParameters(items);
    }
}

void CCommunicationService::ExecutePossiblePostReadActions(const CCommand& command)
{
    if (ExecuteActions(command.GetResponseItems(), &CCommunicationService::ExecutePostReadAction)) {
        throw CBaseException();
    }
}

void CCommunicationService::ExecutePossiblePreWriteActions(const CCommand& command)
{
    if (ExecuteActions(command.GetRequestItems(), &CCommunicationService::ExecutePreWriteAction)) {
        throw CBaseException();
    }
}

void CCommunicationService::ExecutePossiblePostWriteActions(const CCommand& command)
{
    if (ExecuteActions(command.GetRequestItems(), &CCommunicationService::ExecutePostWriteAction)) {
        throw CBaseException();
    }
}

/// Stops at the first item whose action fails, and returns that item. Null when none fails.
const CTransactionItem* CCommunicationService::ExecuteActions(Items items,
                                                              bool (CCommunicationService::*execute)(ParameterId))
{
    for (const CTransactionItem& item : items) {
        const auto id = ResolveItem(m_parameters, item);
        if (id && !(this->*execute)(*id)) {
            return &item;
        }
    }
    return nullptr;
}

bool CCommunicationService::ExecutePreReadAction(ParameterId id)
{
    return ExecuteAction(id, &IParameterAction::GetPreReadAction, L"CCommunicationService::ExecutePreReadAction");
}

bool CCommunicationService::ExecutePreWriteAction(ParameterId id)
{
    return ExecuteAction(id, &IParameterAction::GetPreWriteAction, L"CCommunicationService::ExecutePreWriteAction");
}

bool CCommunicationService::ExecutePostReadAction(ParameterId id)
{
    return ExecuteAction(id, &IParameterAction::GetPostReadAction, L"CCommunicationService::ExecutePostReadAction");
}

bool CCommunicationService::ExecutePostWriteAction(ParameterId id)
{
    return ExecuteAction(id, &IParameterAction::GetPostWriteAction, L"CCommunicationService::ExecutePostWriteAction");
}

bool CCommunicationService::ExecuteAction(ParameterId id, MethodId (IParameterAction::*getAction)() const,
                                          const wchar_t* function)
{
    if (!m_actionExecutor) {
        return true;
    }
    const auto* actions = dynamic_cast<const IParameterAction*>(m_parameters.GetParameter(id));
    const MethodId action = actions ? (actions->*getAction)() : kNoAction;
    try {
        return action == kNoAction || m_actionExecutor->StartMethod(action, {});
    } catch (...) {
        LogError(kActionFailed, CurrentException(function).GetMessageText());
        return false;
    }
}

std::set<ParameterId> CCommunicationService::CollectUnitParameterIds(Items items) const
{
    std::set<ParameterId> ids;
    for (const CTransactionItem& item : items) {
        if (item.kind != ItemKind::Parameter) {
            continue;
        }
        if (const CPrimitiveParameter* unit = m_parameters.GetPrimitiveParameter(item.parameterId).GetUnitParameter()) {
            ids.insert(unit->GetId());
        }
    }
    return ids;
}

void CCommunicationService::ReadUnitParameters(Items items)
{
    for (const ParameterId unit : CollectUnitParameterIds(items)) {
        const bool registered = m_optimizer && m_optimizer->RegisterRead(unit);
        if (Carries(items, unit)) {
            continue;
        }
        if (registered) {
            m_optimizer->AddPending(unit);
        }
        ReadParameter(unit);
    }
}

void CCommunicationService::SetIsCommunicating(bool communicating)
{
    try {
        if (std::exchange(m_communicating, communicating) != communicating && m_uiManager) {
            m_uiManager->NotifyAllControls(NotificationKind::DtmInfo, communicating
                                                                          ? L"<DTMInfo isCommunicating='1' />"
                                                                          : L"<DTMInfo isCommunicating='0' />");
        }
    } catch (...) {
        LogError(L"Unknown Error", L"CCommunicationService::SetIsCommunicating");
    }
}

void CCommunicationService::SignalSyncronizerCommunicationError(const CBaseException& error)
{
    LogError(kExchangeFailed, error.Format(L"%s %m %d"));
    SignalError(GetLanguageText(L"DEVICE_COMMUNICATION_ERROR"));
    ResetOptimizer();
    SetIsCommunicating(false);
    throw CBaseException(L"CCommunicationService::SignalSyncronizerCommunicationError", kExchangeFailed);
}

void CCommunicationService::StoreResponse(const CCommandIdentifier& read, std::wstring_view response)
{
    // Each value goes to the owner of the set that it is stored in, which takes it in under the sets' lock.
    m_assembler.DisassembleResponse(read, response);
}

void CCommunicationService::SendRequest(const CCommandIdentifier& write,
                                        const std::function<void(std::wstring_view request)>& send)
{
    std::wstring request;
    {
        // In one hold of the lock: what the observer takes for sent is what goes out, whatever is entered meanwhile.
        const CAutoLock lock(m_parameters.GetLock());
        Tell(&IExchangeObserver::OnSending, m_assembler.GetRequestItems(write));
        request = m_assembler.AssembleRequest(write.commandId, write.transactionIndex);
    }
    try {
        send(request);
    } catch (...) {
        const CAutoLock lock(m_parameters.GetLock());
        Tell(&IExchangeObserver::OnCutOff, m_assembler.GetRequestItems(write));
        throw;
    }
    const CAutoLock lock(m_parameters.GetLock());
    Tell(&IExchangeObserver::OnWritten, m_assembler.GetRequestItems(write));
}

void CCommunicationService::Connect(const std::function<void()>& connect)
{
    if (m_held != Hold::None) {
        m_held = Hold::Broken;
        throw CBaseException(Here(), ErrorCode::ConnectionAborted);
    }
    // Before it is made: whatever it reaches, nothing that went over another one is taken for what this one reaches,
    // and a connection that fails halfway leaves nothing known either.
    if (m_observer) {
        m_observer->OnConnected();
    }
    connect();
}

void CCommunicationService::Tell(Heard heard, Items items) const
{
    // The set that the request is composed from: what the observer hears of is that set's values.
    const IVirtualMemory* const set = m_parameters.GetSelectedMemory();
    if (!m_observer || !set) {
        return;
    }
    std::vector<ParameterId> ids;
    for (const CTransactionItem& item : items) {
        if (const auto id = ResolveItem(*set, item)) {
            ids.push_back(*id);
        }
    }
    (m_observer->*heard)(*set, ids);
}

void CCommunicationService::ReportFailure(ParameterId id, const wchar_t* messageKey, const wchar_t* logText) const
{
    const std::wstring message = m_parameters.Contains(id)
                                     ? text::Format(GetLanguageText(messageKey), NameParameter(id))
                                     : text::Format(GetLanguageText(L"COMMUNICATION_SERVICE_PARAM_NOT_EXIST"), id);
    LogError(logText, message);
    SignalError(message);
    ResetOptimizer();
}

void CCommunicationService::SignalError(const std::wstring& text) const
{
    if (m_dtm) {
        m_dtm->SignalError(text);
    }
}

void CCommunicationService::LogError(const std::wstring& text, const std::wstring& details) const
{
    m_services.GetLogger().Log(ModelLogLevel::Error, text, details);
}
