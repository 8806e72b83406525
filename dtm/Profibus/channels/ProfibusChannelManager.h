#pragma once

#include "dtm/DeviceModel/common/ModelTypes.h"
#include "dtm/Profibus/channels/ChannelDocument.h"
#include "dtm/Profibus/modules/IChannelProtection.h"

#include <span>

class CParameters;
class CPrimitiveParameter;
class CProfibusModule;
class ICommandBasedCommunication;
class IDTMHost;
class IProfibusModuleManager;

/// Whence new channels take their tags, their assignments and their frame-application tags.
enum class ChannelProperties {
    /// The channel id as the tag, no assignment and no frame-application tag.
    Defaults,
    /// What the repository holds, and empty texts where it holds none.
    StoredOrEmpty,
    /// What the repository holds for a channel, and the defaults for one that it holds none for.
    StoredOrDefaults,
};

/// Gives the DTM one channel for each process value of the selected modules. It takes no lock.
class CProfibusChannelManager final : public IChannelProtection {
public:
    /// It owns none of these.
    CProfibusChannelManager(IDTMHost& dtm, CParameters& parameters, ICommandBasedCommunication& commands,
                            std::span<const ProcessValue> processValues);

    /// Without one there are no channels.
    void SetModuleManager(IProfibusModuleManager* modules) { m_modules = modules; }
    void SetVendorName(std::wstring_view name) { m_vendorName = name; }

    /// Replaces all channels. Stored properties keep the tags and the assignments that the frame gave them. A stored
    /// property that cannot be read takes its default, and one with characters that no document can carry is mended;
    /// both are logged, and the frame is told once. A module's channels end before the first value that cannot have
    /// one, as one without a read command cannot. Answers whether the repository held properties for any channel.
    bool UpdateProcessChannels(ChannelProperties properties);

    /// Replaces the InternalTopology of a parameter document: the modules, each with its channels.
    void WriteChannelsToParameterDocument(const xml::Document& document) const;

    bool IsAnyChannelProtected() override;

private:
    /// A slot with a known module in it.
    struct PluggedModule {
        std::int32_t slotId;
        const CProfibusModule& module;
    };

    /// How many of the new channels had properties stored, and how many of those could not be taken as they were.
    struct Tally {
        std::uint32_t held = 0;
        std::uint32_t unreadable = 0;
    };

    /// What the repository holds of one channel's properties for one protocol.
    enum class Found { Nothing, Sound, Damaged };

    std::vector<PluggedModule> GetPluggedModules() const;
    bool CreateProcessChannel(ParameterId id, std::uint32_t number, ChannelProperties properties,
                              Tally& tally) const noexcept;
    xml::Document BuildChannelDocument(const CPrimitiveParameter& parameter, std::uint32_t number) const;
    Found ReadStoredChannelAttributes(const xml::Document& document, std::wstring_view protocolId) const;

    IDTMHost& m_dtm;
    CParameters& m_parameters;
    ICommandBasedCommunication& m_commands;
    const std::span<const ProcessValue> m_processValues;
    IProfibusModuleManager* m_modules = nullptr;
    std::wstring m_vendorName;
};
