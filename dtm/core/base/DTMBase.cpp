// The life of CDTMBase, the frames of its methods, and its channels.
#include "dtm/core/base/DTMBase.h"

#include "dtm/core/services/SatelliteServer.h"
#include "dtm/fdt/channel/Channel.h"
#include "dtm/fdt/functions/FunctionManagerImpl.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/log/Logger.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "platform/com/Bstr.h"

namespace {

constexpr std::wstring_view kDefaultLanguageId = L"1033";

} // namespace

CDTMBase::CDTMBase(CXMLLoader& schemas) : m_schemas(schemas) {}

CDTMBase::~CDTMBase()
{
    // Without the tag: the product that knows it is already gone.
    Log(LogLevel::LibraryTrace, L"CDTMBase::~CDTMBase", L"");
    if (m_decoupler) {
        m_decoupler->Destroy();
    }
}

bool CDTMBase::Initialize(HMODULE module)
{
    m_releaseStrategy = ReleaseStrategy::ReleaseThread;
    const bool started = StartServices(module);
    Trace(L"CDTMBase::Initialize");
    return started;
}

bool CDTMBase::InitializeWithSelf(HMODULE module, IDtm* self)
{
    const CLocation location = Here();
    const bool started = (!self || Try(location, [&] { CreateMessageDecoupler(); })) && StartServices(module);
    // After a failure nobody would ever give the reference back.
    if (started && self) {
        m_self = self;
        m_releaseStrategy = ReleaseStrategy::DecouplerWindow;
    }
    Trace(location);
    return started;
}

bool CDTMBase::StartServices(HMODULE module)
{
    bool started = false;
    Try(L"", [&] {
        Callback_ConfigureLogger();
        m_services.Initialize(*this, *this, module, m_decoupler);
        started = true;

        const std::wstring current = GetLanguageSupport().GetLanguageCode();
        const std::wstring_view languageId = current.empty() ? kDefaultLanguageId : current;
        Callback_SetLanguage(languageId);
        m_services.SetLanguageId(languageId);
    });
    return started;
}

void CDTMBase::Terminate()
{
    Run(L"CDTMBase::Terminate", {}, [&] {
        m_services.LetGoOfFrame();
        StopWork();
        CChannelBase::DetachAll(*this);
        if (m_services.IsInitialized()) {
            m_services.Terminate();
        }
    });
}

CDTMBaseImpl& CDTMBase::Services()
{
    if (!m_services.IsInitialized()) {
        throw CBaseException(Here(), ErrorCode::NotInitialized);
    }
    return m_services;
}

void CDTMBase::SetFdtVersion(FdtVersion version)
{
    Services().SetFdtVersion(version);
}

void CDTMBase::RegisterLibraryNotification(LibraryNotification notification, bool enabled)
{
    Services().RegisterLibraryNotification(notification, enabled);
}

CFunctionManager& CDTMBase::GetFunctionManager()
{
    return m_services.GetFunctionManager();
}

// ---- The frames of the methods --------------------------------------------------------------------------------------

bool CDTMBase::Try(const CLocation& location, const std::function<void()>& work) const noexcept
{
    try {
        work();
        return true;
    } catch (...) {
        LogCurrentException(location, com::GuardOr(std::wstring(), [&] { return Callback_GetTag(); }));
        return false;
    }
}

void CDTMBase::Trace(const CLocation& location, std::wstring_view message, std::wstring_view details) const noexcept
{
    com::Guard([&] { LogAs(Callback_GetTag(), LogLevel::LibraryTrace, location, message, details); });
}

bool CDTMBase::Run(const CLocation& method, Condition condition, const std::function<void()>& work) noexcept
{
    Trace(method);
    // Only the entry names the method: what the clauses catch carries its own call stack, or their file and line.
    return Try(L"", [&] {
        if (condition) {
            Services().VerifyCondition(*condition);
        }
        work();
    });
}

HRESULT CDTMBase::RunFdtMethod(const CLocation& method, Condition condition, VARIANT_BOOL* result,
                               const std::function<bool()>& work) noexcept
{
    return com::Guard([&] {
        VARIANT_BOOL& answer = com::Out(result);
        Run(method, condition, [&] { answer = com::ToVariantBool(work()); });
    });
}

HRESULT CDTMBase::RunTextMethod(const CLocation& method, Condition condition, BSTR* result,
                                const std::function<void(std::wstring&)>& work, std::wstring_view logMessage) noexcept
{
    return com::Guard([&] {
        BSTR& answer = com::Out(result);
        std::wstring text;
        Run(method, condition, [&] { work(text); });
        if (!logMessage.empty()) {
            Trace(method, logMessage, text);
        }
        answer = text.empty() ? nullptr : com::Bstr(text).Detach();
    });
}

HRESULT CDTMBase::RunPersistMethod(const CLocation& method, Condition condition,
                                   const std::function<void()>& work) noexcept
{
    // A stream that failed a read, a write or a seek fails the call with its own answer.
    HRESULT failure = E_FAIL;
    const bool ran = Run(method, condition, [&] {
        try {
            work();
        } catch (const CBaseException& exception) {
            if (FAILED(exception.GetComAnswer())) {
                failure = exception.GetComAnswer();
            }
            throw;
        }
    });
    return ran ? S_OK : failure;
}

HRESULT CDTMBase::RunConverting(const CLocation& method, const std::function<void()>& work) noexcept
{
    return com::Guard([&] {
        const CBaseException failure = StoreAndLog(method, work, Callback_GetTag());
        return failure.IsSet() ? failure.SetComErrorInfo() : S_OK;
    });
}

void CDTMBase::SignalRefusal(const CLocation& location, ErrorCode code)
{
    m_services.SignalError(CBaseException(location, code).GetMessageText());
}

// ---- Channels -------------------------------------------------------------------------------------------------------

com::Ptr<IFdtChannelCollection> CDTMBase::OnCreateChannelCollection()
{
    auto collection = TryCreateChannelDictionary();
    if (!collection) {
        throw CBaseException(L"CDTMBase::OnCreateChannelCollection", ErrorCode::ComObjectCreationFailed,
                             L"CChannelDictionary");
    }
    return collection;
}

void CDTMBase::AddChannel(std::wstring_view id, IFdtChannel* channel)
{
    m_services.AddChannel(id, channel);
}

com::Ptr<IFdtChannel> CDTMBase::CreateChannel(std::uint32_t kind, IChannelCommunicationHandler* handler,
                                              CChannelCallbackBase* callback, std::uint32_t cookie)
{
    const auto channel = com::Make<CChannel>();
    channel->Initialize(kind, *this, handler, callback, cookie);
    return channel.As<IFdtChannel>();
}

com::Ptr<IFdtChannelCollection> CDTMBase::GetChannelCollection()
{
    return m_services.GetChannelCollection();
}

HRESULT CDTMBase::_GetChannels(IFdtChannelCollection** channels)
{
    return com::Guard([&] {
        IFdtChannelCollection*& answer = com::Out(channels);
        Run(Here(), DTMCondition::DtmChannel, [&] { answer = GetChannelCollection().Detach(); });
    });
}
