#pragma once

#include "dtm/DeviceModel/export/ExportServiceBase.h"
#include "dtm/DeviceModel/memory/VirtualMemory.h"
#include "dtm/Profibus/bmcp/ProfibusBMCPManager.h"
#include "dtm/Profibus/channels/ProfibusChannelManager.h"
#include "dtm/Profibus/modules/ProfibusModuleManager.h"

#include <optional>

/// The key of the parameter set that holds the DP user parameters.
inline constexpr MemoryKey kUserParameterMemory = 10;

/// Beside being the export service, the core's one way to all that rests on the GSD file: the modules, their channels,
/// the DP user parameters and the bus-master configuration part. It takes no lock and catches nothing.
class CProfibusExportService final : public CExportServiceBase {
public:
    CProfibusExportService(ICommonServices& services, CParameters& parameters, COfflineSetOwner& offlineSet,
                           IDTMHost& dtm, ICommandBasedCommunication& commands);

    /// To be called once. Without a reader nothing is set up.
    void InitializeWithGsd(const CGsdExtractor* gsd);

    std::wstring GetModuleConfigurationXml() const { return m_modules.GetModuleConfigurationXml(); }
    bool SetModuleConfigurationXml(std::wstring_view xml) { return m_modules.SetModuleConfigurationXml(xml); }
    bool IsModuleConfigurationProtected() const { return m_modules.IsProtected(); }
    std::wstring GetSlotLayoutDescription(std::wstring_view configuration);

    /// These throw NotInitialized before InitializeWithGsd.
    std::wstring CreateBMCPBinHex() { return Bmcp().CreateBMCPBinHex(); }
    bool UpdateBMCP(std::wstring_view text, BmcpSource source = BmcpSource::Frame)
    {
        return Bmcp().UpdateBMCP(text, source);
    }
    std::optional<CAcceptedBmcp> JudgeBMCP(std::wstring_view text) { return Bmcp().Judge(text); }
    void AdoptBMCP(const CAcceptedBmcp& accepted) { Bmcp().Adopt(accepted); }

    bool UpdateProcessChannels(ChannelProperties properties) { return m_channels.UpdateProcessChannels(properties); }
    void WriteChannelsToParameterDocument(const xml::Document& document) const
    {
        m_channels.WriteChannelsToParameterDocument(document);
    }

private:
    void RegisterGsdNames();
    CProfibusBMCPManager& Bmcp();

    IDTMHost& m_dtm;
    CSetWithImages m_userParameters;
    CProfibusModuleManager m_modules;
    CProfibusChannelManager m_channels;
    std::optional<CProfibusBMCPManager> m_bmcp;
};
