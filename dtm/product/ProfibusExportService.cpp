#include "dtm/product/ProfibusExportService.h"

#include "dtm/DeviceModel/common/CommonServices.h"
#include "dtm/DeviceModel/memory/Parameters.h"
#include "dtm/Profibus/gsd/GsdExtractor.h"
#include "dtm/Profibus/modules/SlotLayout.h"
#include "dtm/foundation/errors/BaseException.h"
#include "dtm/foundation/text/Conversions.h"
#include "dtm/ports/IDTMHost.h"
#include "dtm/product/cyclic/ProfibusChannelInitializer.h"
#include "dtm/product/cyclic/ProfibusUserParameterInitializer.h"

namespace {

// Where the names of modules and slots stand in the lookup, clear of those of parameters and commands.
constexpr std::uint32_t kFirstModuleNameId = 0xEE0000;
constexpr std::uint32_t kFirstSlotNameId = 0xFF0000;

} // namespace

CProfibusExportService::CProfibusExportService(ICommonServices& services, CParameters& parameters,
                                               COfflineSetOwner& offlineSet, IDTMHost& dtm,
                                               ICommandBasedCommunication& commands)
    : CExportServiceBase(services, parameters, offlineSet),
      m_dtm(dtm),
      m_userParameters(nullptr, services, L"ProfibusUserParameters", false),
      m_channels(dtm, parameters, commands, GetProcessValues())
{
    parameters.AddMemory(m_userParameters.Set(), kUserParameterMemory);
    m_modules.SetChannelManager(&m_channels);
    m_channels.SetModuleManager(&m_modules);
}

void CProfibusExportService::InitializeWithGsd(const CGsdExtractor* gsd)
{
    if (!gsd) {
        return;
    }
    gsd->CopySlots(m_modules.GetSlots());
    gsd->CopyModules(m_modules.GetModules());
    RegisterGsdNames();

    CProfibusChannelInitializer(m_modules).Initialize();
    m_channels.SetVendorName(gsd->GetKeywordText(L"Vendor_Name"));

    // The user parameters keep one image and no edits apart, and can only be read: the bus-master configuration part
    // that the frame sends or the project stores sets them.
    CProfibusUserParameterInitializer(m_modules, m_services, m_userParameters.Set()).Initialize();

    m_bmcp.emplace(*gsd, m_userParameters, m_dtm.GetNotification()).SetModuleManager(&m_modules);
}

void CProfibusExportService::RegisterGsdNames()
{
    INameLookup& lookup = m_services.GetLookup();
    for (const auto& [id, module] : m_modules.GetModules()) {
        lookup.AddNameFromFile(kFirstModuleNameId + id, CConversions::remove_blanks(module.GetName()));
    }
    for (const auto& [id, slot] : m_modules.GetSlots()) {
        lookup.AddNameFromFile(kFirstSlotNameId + id, slot.name);
    }
}

std::wstring CProfibusExportService::GetSlotLayoutDescription(std::wstring_view configuration)
{
    return BuildSlotLayout(configuration, m_modules, m_userParameters.Set());
}

CProfibusBMCPManager& CProfibusExportService::Bmcp()
{
    if (!m_bmcp) {
        throw CBaseException(Here(), ErrorCode::NotInitialized);
    }
    return *m_bmcp;
}
