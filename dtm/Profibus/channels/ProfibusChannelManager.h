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

/// Gives the DTM one channel for each process value of the selected modules. It takes no lock.
class CProfibusChannelManager final : public IChannelProtection {
public:
    /// It owns none of these.
    CProfibusChannelManager(IDTMHost& dtm, CParameters& parameters, ICommandBasedCommunication& commands,
                            std::span<const ProcessValue> processValues);

    /// Without one there are no channels.
    void SetModuleManager(IProfibusModuleManager* modules) { m_modules = modules; }
    void SetVendorName(std::wstring_view name) { m_vendorName = name; }

    /// Replaces all channels. With stored attributes they keep the tags and the assignments that the frame gave them,
    /// and those that have none stored get empty ones. A stored attribute that cannot be read takes its default, and
    /// one with characters that no document can carry is mended; both are logged, and the frame is told once.
    /// A module's channels end before the first value that cannot have one, as one without a read command cannot.
    void UpdateProcessChannels(bool useStoredAttributes);
    /// Replaces all channels, each with its stored attributes where the repository holds them, and with the defaults
    /// where it holds none for it. Answers whether any channel had stored ones.
    bool RestoreProcessChannels();

    /// Replaces the InternalTopology of a parameter document: the modules, each with its channels.
    void WriteChannelsToParameterDocument(const xml::Document& document) const;

    bool IsAnyChannelProtected() override;

private:
    /// A slot with a known module in it.
    struct PluggedModule {
        std::int32_t slotId;
        const CProfibusModule& module;
    };

    /// Whence a new channel takes its tag, its assignment and its frame-application tag.
    enum class Attributes {
        Defaults,
        /// Empty where the repository holds none.
        Stored,
        /// The defaults where the repository holds none for the channel.
        StoredWhereHeld,
    };

    /// How many of the new channels had attributes stored, and how many of those could not be taken as they were.
    struct StoredChannels {
        std::uint32_t held = 0;
        std::uint32_t unreadable = 0;
    };

    /// What the repository holds of one channel's attributes for one protocol.
    enum class Stored { None, Sound, Damaged };

    std::vector<PluggedModule> GetPluggedModules() const;
    StoredChannels BuildProcessChannels(Attributes attributes);
    bool CreateProcessChannel(ParameterId id, std::uint32_t number, Attributes attributes,
                              StoredChannels& stored) const noexcept;
    xml::Document BuildChannelDocument(const CPrimitiveParameter& parameter, std::uint32_t number) const;
    Stored ReadStoredChannelAttributes(const xml::Document& document, std::wstring_view protocolId) const;

    IDTMHost& m_dtm;
    CParameters& m_parameters;
    ICommandBasedCommunication& m_commands;
    const std::span<const ProcessValue> m_processValues;
    IProfibusModuleManager* m_modules = nullptr;
    std::wstring m_vendorName;
};
