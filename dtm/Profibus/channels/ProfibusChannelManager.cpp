/*
 * Turns the process parameters of the plugged modules into channels, and describes those channels
 * in the parameter document. UpdateProcessChannels clears the channel administration, walks the
 * slots in order and creates one channel per parameter: a document is built from the parameter and
 * its read command, the stored attributes are laid over it for each protocol, and the resulting
 * texts go to a new channel. WriteChannelsToParameterDocument later walks the slots again and
 * pairs channels with modules by position alone, so it needs the same modules in the same slots as
 * when the channels were made.
 */
#include "dtm/Profibus/channels/ProfibusChannelManager.h"

#include "dtm/DeviceModel/commands/CommandAssembler.h"
#include "dtm/DeviceModel/communication/ICommunication.h"
#include "dtm/DeviceModel/descriptions/ParameterDescriptionBuilder.h"
#include "dtm/DeviceModel/memory/Parameters.h"
#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"
#include "dtm/Profibus/channels/ProfibusProcessChannel.h"
#include "dtm/Profibus/commands/ProfibusCommand.h"
#include "dtm/Profibus/modules/IProfibusModuleManager.h"
#include "dtm/fdt/channel/ChannelCollection.h"
#include "dtm/fdt/documents/DeviceType.h"
#include "dtm/fdt/documents/ProtocolIds.h"
#include "dtm/fdt/documents/Schemas.h"
#include "dtm/foundation/log/Logger.h"
#include "dtm/foundation/xml/XMLUtilities.h"
#include "dtm/ports/ChannelCallbackBase.h"
#include "dtm/ports/IChannelAdministration.h"
#include "dtm/ports/IDTMNotification.h"
#include "dtm/ports/IDTMHost.h"
#include "dtm/ports/IPersistenceManager.h"
#include "dtm/ports/IRepository.h"
#include "platform/com/Bstr.h"
#include "platform/com/Error.h"
#include "platform/text/Numbers.h"

#include <algorithm>
#include <climits>

namespace {

struct Protocol {
    std::wstring_view id;
    std::wstring_view name;
};

// CreateProcessChannel walks this table twice and matches its texts to the protocols by position,
// so both walks have to use the same order.
constexpr Protocol kProtocols[] = {
    {kProfibusDpV0Protocol, kProfibusDpV0ProtocolName},
    {kProfibusDpV1Protocol, kProfibusDpV1ProtocolName},
};

// A frame addresses a record in the device's one block, whose parameters follow a directory of this many entries.
constexpr std::uint32_t kBlockSlot = 1;
constexpr std::uint32_t kBlockStartIndex = 16;

// The group tests run first, and only a type that none of them claims reaches the switch. A type
// without a counterpart there becomes DtmSpecific, so there is no failure to handle.
DataType DataTypeOf(ValueType type)
{
    if (IsFloatingPointType(type)) {
        return type == ValueType::Float ? DataType::Float : DataType::Double;
    }
    if (IsEditableNumberType(type)) {
        return IsSignedType(type) ? DataType::Int : DataType::Unsigned;
    }
    if (IsEnumType(type)) {
        return DataType::Enumerator;
    }
    if (IsBitEnumType(type)) {
        return DataType::BitEnumerator;
    }
    switch (type) {
    case ValueType::PackedAscii:
        return DataType::PackedAscii;
    case ValueType::Ascii:
        return DataType::Ascii;
    case ValueType::Date:
        return DataType::Date;
    case ValueType::Time:
        return DataType::Time;
    default:
        return DataType::DtmSpecific;
    }
}

// Adds up the sizes of the items that stand before the parameter in the response. After one item
// of 4 bytes and one of 1 byte the position is 5 * 8 = 40. A parameter that the response does not
// hold gets the position just behind the last item.
std::size_t BitPositionIn(const CCommand& command, const CPrimitiveParameter& parameter)
{
    std::size_t bytes = 0;
    for (const CTransactionItem& item : command.GetResponseItems()) {
        if (item.parameterId == parameter.GetId()) {
            break;
        }
        bytes += parameter.GetMemory().GetPrimitiveParameter(item.parameterId).GetValueSize();
    }
    return bytes * CHAR_BIT;
}

// A missing collection counts as an empty one, so callers need no null check.
std::vector<com::Ptr<IFdtChannel>> ChannelsOf(IDTMHost& dtm)
{
    const com::Ptr<IFdtChannelCollection> collection = dtm.GetChannelAdministration().GetChannelCollection();
    return collection ? ChannelsOf(*collection) : std::vector<com::Ptr<IFdtChannel>>();
}

std::wstring IdOf(const com::Ptr<IFdtChannel>& channel)
{
    com::Bstr id;
    com::Check(channel.As<IChannelConfiguration>()->GetChannelId(id.Put()));
    return std::wstring(com::View(id.Get()));
}

/// Nothing for a value that is not a text nor convertible to one, or a text that the attribute cannot take.
std::optional<std::wstring> ReadableText(const ChannelAttribute& attribute, const com::Variant& stored)
{
    std::wstring text;
    try {
        text = stored.ToText();
    } catch (const com::Error&) {
        return std::nullopt;
    }
    // Attributes are told apart by name. Only protection and tag have a form to keep; the text of
    // another attribute is taken as it is.
    if (attribute.name == kChannelProtection.name && !text::TryParseBool(text)) {
        return std::nullopt;
    }
    if (attribute.name == kChannelTag.name && !IsValidChannelTag(text)) {
        return std::nullopt;
    }
    return text;
}

/// What a channel without stored attributes has.
std::wstring DefaultOf(const ChannelAttribute& attribute, std::wstring_view channelId)
{
    // The channel id is the parameter's name, so this is the same tag that CreateProcessChannel
    // gives a channel for which nothing was stored.
    if (attribute.name == kChannelTag.name) {
        return std::wstring(channelId);
    }
    return attribute.name == kChannelProtection.name ? L"0" : L"";
}

} // namespace

CProfibusChannelManager::CProfibusChannelManager(IDTMHost& dtm, CParameters& parameters,
                                                 ICommandBasedCommunication& commands,
                                                 std::span<const ProcessValue> processValues)
    : m_dtm(dtm), m_parameters(parameters), m_commands(commands), m_processValues(processValues)
{
}

// Slots count from 1, and the result is in ascending slot order. Both the creation of the channels
// and their listing in the parameter document rely on that order. Without a module manager the
// list is empty, and a slot is left out when it has no module or its module id is not found.
std::vector<CProfibusChannelManager::PluggedModule> CProfibusChannelManager::GetPluggedModules() const
{
    std::vector<PluggedModule> plugged;
    for (SlotId id = 1; m_modules && std::cmp_less_equal(id, m_modules->GetSlotCount()); ++id) {
        const CProfibusModuleSlot* const slot = m_modules->GetSlot(id);
        if (!slot || slot->selectedModuleId == kNoModule) {
            continue;
        }
        if (const CProfibusModule* const module = m_modules->GetModule(slot->selectedModuleId)) {
            plugged.push_back({id, *module});
        }
    }
    return plugged;
}

// Rebuilds the channels from nothing. The result tells whether at least one new channel had stored
// attributes, damaged ones included; with Defaults it is false, because nothing is looked up.
bool CProfibusChannelManager::UpdateProcessChannels(ChannelProperties properties)
{
    m_dtm.GetChannelAdministration().ClearChannels();
    std::uint32_t count = 0;
    Tally tally;
    for (const PluggedModule& plugged : GetPluggedModules()) {
        for (const ParameterId id : plugged.module.processParameterIds) {
            if (!CreateProcessChannel(id, count, properties, tally)) {
                break;
            }
            // Counts on across the modules and only after a success, so the channel numbers run 0,
            // 1, 2 without a gap.
            ++count;
        }
    }
    if (properties == ChannelProperties::StoredOrEmpty) {
        // The channels have only written back what they were given, and what they were given in place of what could
        // not be read, which is why the frame hears of it only once.
        m_dtm.GetPersistenceManager().GetRepository().ResetModified();
    }
    if (tally.unreadable > 0) {
        m_dtm.GetNotification().SignalError(
            L"Stored channel properties could not be read as they were (channels: " + text::ToString(tally.unreadable) +
            L"). They take their defaults, or lose the characters that no document can carry.");
    }
    return tally.held > 0;
}

// Lets no exception out: whatever is thrown on the way becomes false. The channel is added only
// once both protocols have accepted their texts, and the tally is touched only after that, so a
// channel that fails is not counted.
bool CProfibusChannelManager::CreateProcessChannel(ParameterId id, std::uint32_t number, ChannelProperties properties,
                                                   Tally& tally) const noexcept
{
    try {
        bool held = false;
        bool damaged = false;
        const CPrimitiveParameter& parameter = m_parameters.GetPrimitiveParameter(id);
        const xml::Document document = BuildChannelDocument(parameter, number);

        // Both texts come first, because a channel that takes a document stores its attributes.
        std::vector<std::wstring> texts;
        // One document serves both protocols in turn. Each round overwrites the three stored
        // attributes and then keeps the result as text, before the next round changes the document
        // again.
        for (const Protocol& protocol : kProtocols) {
            const Found found = properties == ChannelProperties::Defaults
                                    ? Found::Nothing
                                    : ReadStoredChannelAttributes(document, protocol.id);
            held |= found != Found::Nothing;
            damaged |= found == Found::Damaged;
            // With StoredOrEmpty a channel without stored attributes keeps the empty ones that the
            // reading left behind. Otherwise it starts with its parameter's name as tag,
            // unprotected, and without a frame application tag.
            if (found == Found::Nothing && properties != ChannelProperties::StoredOrEmpty) {
                kChannelTag.Write(document, parameter.GetName());
                kChannelProtection.Write(document, false);
                kChannelFrameApplicationTag.Write(document, L"");
            }
            texts.push_back(document.Xml());
        }

        const auto channel = com::Make<CProfibusProcessChannel>(m_processValues);
        // The cast gives null when the host is not a CChannelCallbackBase as well.
        channel->Attach(m_dtm, dynamic_cast<CChannelCallbackBase*>(&m_dtm));
        channel->SetChannelId(com::Bstr(parameter.GetName()).Get());
        for (auto text = texts.begin(); const Protocol& protocol : kProtocols) {
            channel->AddSupportedProtocol(com::Bstr(protocol.id).Get(), com::Bstr(protocol.name).Get());
            if (!channel->InternalSetChannelParameters(protocol.id, *text++)) {
                return false;
            }
        }
        m_dtm.GetChannelAdministration().AddChannel(parameter.GetName(), channel.Get());
        // Counts channels, not protocols: one with stored attributes for both protocols adds 1.
        tally.held += held ? 1 : 0;
        tally.unreadable += damaged ? 1 : 0;
        return true;
    } catch (...) {
        return false;
    }
}

// Describes the parameter as it lies in the response of the command that reads it. The attributes
// that are stored per protocol stay empty here; CreateProcessChannel fills them in.
xml::Document CProfibusChannelManager::BuildChannelDocument(const CPrimitiveParameter& parameter,
                                                            std::uint32_t number) const
{
    const CommandId commandId = m_commands.GetReadCommandIdentifier(parameter.GetId()).commandId;
    // The cast to a reference throws for a command of another kind, and CreateProcessChannel then
    // reports that channel as failed.
    const auto& block =
        dynamic_cast<const CProfibusCommandBlock&>(*m_commands.GetCommandAssembler().GetCommand(commandId));
    const CDeviceType& type = m_dtm.GetDeviceType();

    const xml::Document document = CreateProfibusChannelDocument();
    document.Select(L"/FDT/FDTChannelType/fdt:VersionInformation")
        .SetAttributes({{L"name", parameter.GetName()},
                        {L"vendor", m_vendorName},
                        {L"version", type.GetVerInfo_Version()},
                        {L"date", type.GetVerInfo_Date(false)}});
    // ReadStoredChannelAttributes takes the channel id from the document to form its keys, so it
    // has to be written before that call.
    kChannelId.Write(document, parameter.GetName());

    const ProcessValue value{
        .channelId = parameter.GetName(),
        .number = number,
        .signalType = parameter.GetCategory() == ParameterCategory::Input ? SignalType::Input : SignalType::Output,
        .dataType = DataTypeOf(parameter.GetValueType()),
        .bitPosition = BitPositionIn(block, parameter),
        .bitLength = parameter.GetValueSize() * CHAR_BIT,
    };
    WriteProcessValue(document, &value);
    // The template has no such element, so it is added here. A block with index 3 is addressed at
    // 16 + 3 = 19.
    document.Select(L"/FDT/FDTChannel")
        .AddElement(L"DpV1Address",
                    {{L"api", 0}, {L"slotNumber", kBlockSlot}, {L"index", kBlockStartIndex + block.GetIndex()}});
    return document;
}

// Lays what was stored for one protocol over the document. Nothing means that not even the tag was
// stored, Sound that all that was found went in unchanged, and Damaged that at least one value was
// replaced or altered.
CProfibusChannelManager::Found CProfibusChannelManager::ReadStoredChannelAttributes(const xml::Document& document,
                                                                                    std::wstring_view protocolId) const
{
    const IRepository& repository = m_dtm.GetPersistenceManager().GetRepository();
    const std::wstring channelId = kChannelId.Read(document);
    constexpr ChannelAttribute kInOrder[] = {kChannelTag, kChannelProtection, kChannelFrameApplicationTag};
    // The protocols share the document, and one must not inherit what was stored for the other.
    for (const ChannelAttribute& attribute : kInOrder) {
        attribute.Write(document, L"");
    }
    // They were stored together, so the first that is missing ends the reading, and the channel keeps what was read
    // before it. One that is there but damaged must not cost the channel, nor its neighbours.
    Found found = Found::Nothing;
    for (const ChannelAttribute& attribute : kInOrder) {
        const std::wstring key = MakeChannelPropertyKey(channelId, attribute, protocolId);
        const std::optional<com::Variant> item = repository.FindItem(key);
        if (!item) {
            break;
        }
        const std::optional<std::wstring> text = ReadableText(attribute, *item);
        // A value that cannot be read is replaced by its default, while a readable one keeps
        // whatever a document can carry.
        const std::wstring value = text ? ToDocumentText(*text) : DefaultOf(attribute, channelId);
        if (!text) {
            Log(LogLevel::Warning, Here(), L"A stored channel property cannot be read. It takes its default.", key);
        } else if (value != *text) {
            Log(LogLevel::Warning, Here(), L"A stored channel property held characters that no document can carry.",
                key);
        }
        // An empty optional differs from every string, so an unreadable value counts as damaged
        // just like an altered one. Damage sticks: if the protection is unreadable and the frame
        // application tag after it is fine, the result is still Damaged.
        found = found == Found::Damaged || text != value ? Found::Damaged : Found::Sound;
        attribute.Write(document, value);
    }
    return found;
}

// Replaces the channel part of the document with the current channels, and leaves a document
// without a DtmDevice element as it is.
void CProfibusChannelManager::WriteChannelsToParameterDocument(const xml::Document& document) const
{
    const xml::Node device = document.Select(L"//DtmDevice");
    if (!device) {
        return;
    }
    // The old elements go first, so that writing into the same document again does not pile up a
    // second topology.
    for (const std::wstring_view replaced : {L"./fdt:ChannelReferences", L"./InternalTopology"}) {
        if (const xml::Node element = device.Select(replaced)) {
            element.Remove();
        }
    }
    const xml::Node topology = device.AddElementNS(L"InternalTopology", kDtmParameterNamespace.uri);
    const std::vector<com::Ptr<IFdtChannel>> channels = ChannelsOf(m_dtm);
    // Without channels the topology still gets one InternalChannel element, which stays empty, and
    // the modules are not listed.
    if (channels.empty()) {
        topology.AddElement(L"InternalChannel");
        return;
    }

    // The channels stand in the order in which UpdateProcessChannels walks the modules.
    auto channel = channels.begin();
    for (const auto& [slotId, module] : GetPluggedModules()) {
        const xml::Node element =
            topology.AddElement(L"InternalChannel")
                .AddElement(L"Module", {{L"moduleId", module.GetId()},
                                        {L"moduleTypeId", module.GetId()},
                                        {L"slot", slotId},
                                        {L"configurationData", module.GetFormattedConfiguration()}});
        element.AddElement(L"fdt:VersionInformation", {{L"name", module.GetName()}});
        const xml::Node references = element.AddElement(L"fdt:ChannelReferences");
        // Each module takes as many channels as it has process parameters. With five channels and
        // modules of 2 and 3 parameters, the first takes channels 0 and 1, the second 2 to 4. The
        // iterator runs on across the modules, and the test against the end keeps it valid when
        // there are fewer channels than parameters.
        for (std::size_t left = module.processParameterIds.size(); left > 0 && channel != channels.end(); --left) {
            references.AddElement(L"fdt:ChannelReference", {{L"idref", IdOf(*channel++)}});
        }
    }
}

// Stops at the first protected channel. One that lacks the configuration interface, or whose query
// fails, counts as unprotected, and so does an empty collection.
bool CProfibusChannelManager::IsAnyChannelProtected()
{
    return std::ranges::any_of(ChannelsOf(m_dtm), [](const com::Ptr<IFdtChannel>& channel) {
        VARIANT_BOOL assigned = VARIANT_FALSE;
        const auto configuration = channel.TryAs<IChannelConfiguration>();
        return configuration && SUCCEEDED(configuration->IsChannelProtected(&assigned)) && assigned == VARIANT_TRUE;
    });
}
