/*
 * Keeps one XML document for each protocol beside a default one, and mirrors their tag, protection
 * and frame-application tag in stored properties. Documents coming in are validated, with the
 * frame's also checked against the assignment, and then normally go through Adopt, which stores
 * those attributes, keeps the document and carries shared ones over to the others. Documents going
 * out pass through Refresh, which writes the stored values back into them, unless the callback
 * supplies the text. SetParameterXML and GetParameterXML answer NotInitialized until the channel
 * has an id.
 */
#include "dtm/Profibus/channels/ProfibusProcessChannel.h"

#include "dtm/fdt/channel/ChannelKind.h"
#include "dtm/foundation/errors/BaseException.h"
#include "dtm/foundation/text/Conversions.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "dtm/ports/ChannelCallbackBase.h"
#include "dtm/ports/IDTMHost.h"
#include "dtm/ports/IDTMNotification.h"
#include "dtm/ports/IPersistenceManager.h"
#include "platform/com/Bstr.h"
#include "platform/com/Guard.h"

#include <algorithm>
#include <utility>

namespace {

// Serves both as the key in m_documents and as the key under which the default document's
// properties are stored.
constexpr std::wstring_view kDefaultKey = L"default";

bool IsProtected(const xml::Document& document)
{
    return CConversions::to_bool(kChannelProtection.Read(document));
}

} // namespace

CProfibusProcessChannel::CProfibusProcessChannel(std::span<const ProcessValue> processValues)
    : CChannelBase(L"CProfibusProcessChannel", kDefaultKey), m_processValues(processValues)
{
    // Present from construction on, which DefaultDocument relies on.
    m_documents.emplace(kDefaultKey, CreateProfibusChannelDocument());
}

std::uint32_t CProfibusProcessChannel::GetChannelKind() const
{
    return ChannelKind::kProcessData;
}

void CProfibusProcessChannel::OnIdAssigned()
{
    // The documents can exist before the id does, so each of them gets the id and has its
    // attributes stored at this point.
    for (const auto& [key, document] : m_documents) {
        kChannelId.Write(document, Id());
        StoreCommonAttributes(key, document);
    }
}

const xml::Document& CProfibusProcessChannel::DefaultDocument() const
{
    // Needs no check for the end of the map: the constructor adds this entry and nothing here
    // erases one.
    return m_documents.find(kDefaultKey)->second;
}

STDMETHODIMP CProfibusProcessChannel::SetParameterXML(BSTR text)
{
    if (Id().empty()) {
        return ResultOf(ErrorCode::NotInitialized);
    }
    // Stands unless the lambda reaches one of its own answers, so a text that fails validation and
    // a failure inside Adopt both end as a format error.
    HRESULT result = ResultOf(ErrorCode::InvalidXmlFormat);
    Try(L"SetParameterXML", [&] {
        const xml::Document document = ValidateChannelParameters(com::View(text), kNoValidation);
        if (IsProtectedAgainst(document)) {
            result = ResultOf(ErrorCode::ChannelProtected);
            return;
        }
        // Whatever id the document brought is overwritten before Adopt keeps it.
        kChannelId.Write(document, Id());
        Adopt(kDefaultKey, document);
        result = S_OK;
    });
    return result;
}

STDMETHODIMP CProfibusProcessChannel::GetParameterXML(BSTR* document)
{
    // A null pointer passes this check and is left to AnswerText.
    if (document && Id().empty()) {
        return ResultOf(ErrorCode::NotInitialized);
    }
    return AnswerText(L"GetParameterXML", document, [&] { return Refresh(kDefaultKey, DefaultDocument()); });
}

STDMETHODIMP CProfibusProcessChannel::IsChannelProtected(VARIANT_BOOL* result)
{
    // Answers from the value shared by the whole channel, not from a single document.
    return AnswerFlag(L"IsChannelProtected", result, [&] { return CConversions::to_bool(m_protection); });
}

STDMETHODIMP CProfibusProcessChannel::SetChannelTag(BSTR tag)
{
    if (!IsValidChannelTag(com::View(tag))) {
        return ResultOf(ErrorCode::InvalidTagCharacter);
    }
    Try(L"SetChannelTag", [&] {
        // The tag goes into the default document only. Adopt copies a tag from a protocol's
        // document to the default one, but not the other way.
        kChannelTag.Write(DefaultDocument(), com::View(tag));
        Adopt(kDefaultKey, DefaultDocument());
    });
    return S_OK;
}

STDMETHODIMP CProfibusProcessChannel::GetChannelParameters(BSTR, BSTR protocolId, BSTR* document)
{
    return AnswerText(L"GetChannelParameters", document, [&] { return GetParametersOf(com::View(protocolId)); });
}

std::wstring CProfibusProcessChannel::GetParametersOf(std::wstring_view protocolId) const
{
    VerifyCondition(DTMCondition::FdtChannel);
    // The callback has the first say: a text that is not empty is returned as it came, without
    // Refresh.
    if (std::wstring provided = Callback() ? Callback()->GetChannelParameters(Id(), protocolId) : L"";
        !provided.empty()) {
        return provided;
    }
    if (!IsProtocolSupported(protocolId)) {
        WarnProtocolNotSupported(L"GetChannelParameters", protocolId);
        // Fills a newly loaded template with the default document's properties, so a request for
        // an unsupported protocol adds nothing to m_documents.
        return Refresh(kDefaultKey, LoadXml(kBasicChannelTemplate));
    }
    if (const auto found = m_documents.find(protocolId); found != m_documents.end()) {
        return Refresh(protocolId, found->second);
    }
    Warn(L"GetChannelParameters",
         L"Protocol specific parameter document not found. Use the default parameter document. "
         L"Did you forget to call SetChannelParameters()?",
         protocolId);
    return Refresh(kDefaultKey, DefaultDocument());
}

// The writes go into the document passed in, const though the reference is, so refreshing a kept
// document also updates the kept one.
std::wstring CProfibusProcessChannel::Refresh(std::wstring_view key, const xml::Document& document) const
{
    kChannelId.Write(document, Id());
    kChannelTag.Write(document, GetProperty(kChannelTag, key));

    // By the id, which unlike the tag the frame cannot change.
    const auto row = std::ranges::find(m_processValues, Id(), &ProcessValue::channelId);
    // An id that is not in the table gives a null row.
    WriteProcessValue(document, row != m_processValues.end() ? &*row : nullptr);

    for (const ChannelAttribute& attribute : {kChannelProtection, kChannelFrameApplicationTag}) {
        // Where no property is stored, the document keeps the value it already has.
        if (const std::optional<std::wstring> stored = FindProperty(attribute, key)) {
            attribute.Write(document, *stored);
        }
    }
    return document.Xml();
}

STDMETHODIMP CProfibusProcessChannel::SetChannelParameters(BSTR, BSTR protocolId, BSTR document, VARIANT_BOOL* result)
{
    return AnswerChange(
        L"SetChannelParameters", result, [] { return std::wstring(L"SetChannelParameters failed!"); },
        [&] { return AdoptFromFrame(com::View(protocolId), com::View(document)); });
}

FrameChange CProfibusProcessChannel::AdoptFromFrame(std::wstring_view protocolId, std::wstring_view text)
{
    const CLocation location = L"CProfibusProcessChannel::SetChannelParameters";
    VerifyCondition(DTMCondition::FdtChannel);
    const xml::Document document = ValidateChannelParameters(text, kValidate);
    // Comes before the comparison with what is stored, so an assigned channel refuses a protected
    // document even if it is the same again.
    if (IsProtectedAgainst(document)) {
        throw CBaseException(location, ErrorCode::ChannelProtected);
    }
    VerifyAcceptable(location, protocolId, document, text);
    // What is stored of a document are its common attributes. The same again is no change, which any user may send
    // back, as a frame does that returns what it read; the channel answers with the document all the same.
    if (!ChangesStoredAttributes(protocolId, document)) {
        // The document may differ in parts that are not stored, so it is still replaced. Adopt is
        // not needed, since the properties and the shared members already match.
        m_documents.insert_or_assign(std::wstring(protocolId), document);
        return FrameChange::Taken;
    }
    return ChangeByFrame(location, [&] { Adopt(protocolId, document); });
}

bool CProfibusProcessChannel::ChangesStoredAttributes(std::wstring_view key, const xml::Document& document) const
{
    const auto differs = [&](const ChannelAttribute& attribute, std::wstring_view value, std::wstring_view at) {
        // A property that was never stored differs from every value, even from an empty text. The
        // first document of a protocol therefore counts as a change.
        return FindProperty(attribute, at) != value;
    };
    // As Adopt stores them: the attributes under the key, the tag under the default key too, and the protection and
    // the frame's tag, which spread to every key when they change.
    const std::wstring tag = kChannelTag.Read(document);
    // The protection is compared in two forms: as the flag's normal text, which
    // StoreCommonAttributes writes, and as the document's own text, which m_protection holds.
    // Another spelling of the same flag is thus a change.
    return differs(kChannelTag, tag, key) || (key != kDefaultKey && differs(kChannelTag, tag, kDefaultKey)) ||
           differs(kChannelProtection, text::ToString(IsProtected(document)), key) ||
           differs(kChannelFrameApplicationTag, kChannelFrameApplicationTag.Read(document), key) ||
           kChannelFrameApplicationTag.Read(document) != m_frameApplicationTag ||
           kChannelProtection.Read(document) != m_protection;
}

bool CProfibusProcessChannel::InternalSetChannelParameters(std::wstring_view protocolId, std::wstring_view text)
{
    bool stored = false;
    Try(L"InternalSetChannelParameters", [&] {
        const xml::Document document = ValidateChannelParameters(text, kValidate);
        if (!IsProtocolSupported(protocolId)) {
            return WarnProtocolNotSupported(L"InternalSetChannelParameters", protocolId);
        }
        Adopt(protocolId, document);
        // Reached only after Adopt has returned, so an invalid text, an unsupported protocol or a
        // failed store all answer false.
        stored = true;
    });
    return stored;
}

// Refuses only when both sides are protected. With m_protection set, a document whose flag is true
// is refused and one whose flag is false gets through, which is how an assignment ends.
bool CProfibusProcessChannel::IsProtectedAgainst(const xml::Document& document) const
{
    // In this order, so that a protection that is no flag is always refused.
    return IsProtected(document) && CConversions::to_bool(m_protection);
}

void CProfibusProcessChannel::Adopt(std::wstring_view key, const xml::Document& document)
{
    // First, because it is what can fail.
    StoreCommonAttributes(key, document);
    m_documents.insert_or_assign(std::wstring(key), document);
    // Runs in a Try of its own after the document has been kept, so a failure here does not undo
    // the adoption.
    Try(L"SynchronizeCommonAttributes", [&] { SynchronizeCommonAttributes(key, document); });
}

void CProfibusProcessChannel::StoreCommonAttributes(std::wstring_view key, const xml::Document& document) const
{
    // Converted to a flag and back, so the property gets the flag's normal text and not the
    // document's spelling.
    SetProperty(kChannelProtection, text::ToString(IsProtected(document)), key);
    SetProperty(kChannelTag, kChannelTag.Read(document), key);
    SetProperty(kChannelFrameApplicationTag, kChannelFrameApplicationTag.Read(document), key);
}

void CProfibusProcessChannel::SynchronizeCommonAttributes(std::wstring_view sourceKey, const xml::Document& source)
{
    const auto copy = [&](const ChannelAttribute& attribute, std::wstring_view key, const xml::Document& target) {
        const std::wstring value = attribute.Read(source);
        attribute.Write(target, value);
        SetProperty(attribute, value, key);
    };
    const auto spread = [&](const ChannelAttribute& attribute, std::wstring& current) {
        // The exchange returns the old value while setting the new one, so the others are touched
        // only on a change. With m_protection at "0", a document with "1" makes it "1" and the
        // loop writes "1" to every other document and its property; a second document with "1"
        // skips the loop.
        if (const std::wstring value = attribute.Read(source); std::exchange(current, value) != value) {
            for (const auto& [key, document] : m_documents) {
                // The source is left out because Adopt has already stored its attributes.
                if (key != sourceKey) {
                    copy(attribute, key, document);
                }
            }
        }
    };

    // The default document follows the tag and version name of the protocol document adopted last.
    // The version name goes into the document alone, without a property.
    if (sourceKey != kDefaultKey) {
        copy(kChannelTag, kDefaultKey, DefaultDocument());
        kChannelVersionName.Write(DefaultDocument(), kChannelVersionName.Read(source));
    }
    spread(kChannelFrameApplicationTag, m_frameApplicationTag);
    spread(kChannelProtection, m_protection);
}
