#include "dtm/fdt/documents/DTMParameterDocumentImpl.h"

#include "dtm/fdt/channel/ChannelCollection.h"
#include "dtm/fdt/channel/ChannelKind.h"
#include "dtm/fdt/documents/BusInformation.h"
#include "dtm/fdt/documents/DeviceType.h"
#include "dtm/fdt/documents/Schemas.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/log/Logger.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "dtm/foundation/xml/XMLUtilities.h"
#include "dtm/ports/IChannelAdministration.h"
#include "dtm/ports/IDTMBaseCallback.h"
#include "dtm/ports/IDTMHost.h"
#include "dtm/ports/IDTMStatus.h"
#include "dtm/ports/IPersistenceManager.h"
#include "interfaces/Fdt.h"
#include "interfaces/HelmsgateSatellite.h"
#include "platform/com/Bstr.h"
#include "platform/text/Strings.h"

namespace {

constexpr std::wstring_view kTemplate =
    L"<?xml version='1.0' ?>\n"
    L"<FDT xmlns='x-schema:DTMParameterSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'\n"
    L" fdt:storageState='persistent' fdt:dataSetState='default' >\n"
    L"<fdt:DtmDeviceType>\n"
    L"</fdt:DtmDeviceType>\n"
    L"<DtmDevice fdt:tag=''>\n"
    L"</DtmDevice>\n"
    L"</FDT>\n";

constexpr std::wstring_view kDataSetStatePath = L"//FDT/@fdt:dataSetState";

constexpr std::pair<std::uint32_t, std::wstring_view> kChannelModes[] = {
    {ChannelKind::kSubTopology, L"communication"},
    {ChannelKind::kCommunication, L"moduleSlot"},
    {ChannelKind::kProcessData, L"processValue"},
};

std::wstring IdOf(IFdtChannel& channel)
{
    com::Bstr path;
    com::Check(channel.GetChannelPath(path.Put()));
    return text::AfterLastOf(path.View(), L"/");
}

void FillChannelInformation(IChannelConfiguration& channel, const xml::Node& reference)
{
    // A channel without protocols fails the second call, and then has nothing to tell.
    unsigned long modes = 0;
    com::Bstr protocols;
    channel.GetChannelModes(&modes);
    channel.GetSupportedProtocolsXML(protocols.Put());
    if (protocols.View().empty()) {
        return;
    }

    const xml::Node information = reference.AddElement(L"fdt:ChannelInformation");
    if (const auto supported = LoadXml(protocols.View(), kValidate).SelectAll(L"//fdt:BusCategory");
        !supported.empty()) {
        const xml::Node categories = information.AddElement(L"fdt:BusCategories");
        for (const xml::Node& category : supported) {
            categories.AddElement(L"fdt:BusCategory", {{L"busCategory", category.Attribute(L"busCategory")}});
        }
    }
    const xml::Node modeList = information.AddElement(L"fdt:ChannelModes");
    for (const auto& [bit, name] : kChannelModes) {
        if ((modes & bit) != 0) {
            modeList.AddElement(L"fdt:ChannelMode", {{L"channelMode", name}});
        }
    }
}

} // namespace

void CDTMParameterDocumentImpl::CreateDefaultDocument(IDTMHost* dtm)
{
    m_dtm = dtm;
    LoadTemplate(kTemplate);
}

void CDTMParameterDocumentImpl::LoadTemplate(std::wstring_view text)
{
    m_holder.LoadTemplate(Here(), text, CNamespaceManager{kDtmParameterNamespace});
}

void CDTMParameterDocumentImpl::LoadDocument(std::wstring_view text)
{
    m_holder.Load(Here(), text, CNamespaceManager{kDtmParameterNamespace});
}

void CDTMParameterDocumentImpl::LoadTemplateFromFile(std::wstring_view path)
{
    m_holder.LoadTemplateFromFile(Here(), path, CNamespaceManager{kDtmParameterNamespace});
}

std::wstring CDTMParameterDocumentImpl::GetParameters()
{
    return PassOn(Here(), [&] {
        if (m_dtm) {
            FillTemplate();
        }
        return GetXML();
    });
}

std::wstring CDTMParameterDocumentImpl::GetTag() const
{
    return CXMLUtilities::GetAttributeValue(m_holder.Get(), L"//dtmPara:DtmDevice", L"tag");
}

void CDTMParameterDocumentImpl::SetTag(std::wstring_view tag)
{
    CXMLUtilities::SetNodeValue(m_holder.Get(), L"//FDT/DtmDevice/@fdt:tag", tag);
}

bool CDTMParameterDocumentImpl::HasExportedVariables() const
{
    return static_cast<bool>(m_holder.Get().Select(L"/FDT/DtmDevice/ExportedVariables"));
}

void CDTMParameterDocumentImpl::UpdateBusInformation(const CBusInformation& busInformation)
{
    const xml::Node element = busInformation.GetNode();
    RemoveIfPresent(L"//BusInformation");
    CXMLUtilities::InsertChildInSchemaOrder(m_holder.Get().Select(L"//DtmDevice"), element, {L"fdt:ChannelReferences"});
}

void CDTMParameterDocumentImpl::WriteTo(CBusInformation& busInformation) const
{
    busInformation.Parse(GetXML());
}

void CDTMParameterDocumentImpl::FillTemplate()
{
    const CLocation location = Here();
    Log(LogLevel::LibraryTrace, location, {});
    m_holder.Require(location);
    PassOn(location, [&] {
        SetTag(m_dtm->GetCallback().Callback_GetTag());
        // What the document says of the data set, its states and the values that the hook writes, is of one moment
        // of it: an upload that ends meanwhile, and puts in its values with their state, waits until it is written.
        m_dtm->GetPersistenceManager().DescribeDataSet([&](const DataSetStatus& dataSet, bool unsaved) {
            FillDeviceType();
            FillChannels();
            m_dtm->GetCallback().Callback_FillParameterDocument(*this);
            // Last, so that what the owner holds is what the document says, whatever the hook wrote there.
            FillDataSetState(dataSet, unsaved);
        });
    });
}

void CDTMParameterDocumentImpl::FillDataSetState(const DataSetStatus& dataSet, bool unsaved)
{
    m_holder.Get().SetValueAt(L"//FDT/@fdt:storageState", unsaved ? L"transient" : L"persistent");
    CXMLUtilities::SetNodeValue(m_holder.Get(), kDataSetStatePath, DataSetStateToString(dataSet.state));
    if (m_dtm->GetStatus().GetFdtVersion() >= FdtVersion::Fdt121) {
        CXMLUtilities::SetAttributeValue(m_holder.Get(), L"//FDT", L"fdt:modifiedInDevice", dataSet.modifiedInDevice);
    }
}

void CDTMParameterDocumentImpl::FillDeviceType()
{
    RemoveIfPresent(L"//fdt:DtmDeviceType");
    const xml::Node root = m_holder.Get().Select(L"//FDT");
    root.InsertBefore(m_dtm->GetDeviceType().GetNode(), root.FirstChild());
}

void CDTMParameterDocumentImpl::FillChannels()
{
    PassOn(Here(), [&] {
        RemoveIfPresent(L"//DtmDevice/fdt:ChannelReferences");
        const xml::Document document = m_holder.Get();
        const bool hasTopology = static_cast<bool>(document.Select(L"//InternalTopology"));

        xml::Node references;
        for (const auto& channel : ChannelsOf(*m_dtm->GetChannelAdministration().GetChannelCollection())) {
            const std::wstring id = IdOf(*channel);
            // A channel that belongs to a module is listed there, and only there.
            if (hasTopology && document.Select(L"//fdt:ChannelReference[@idref=" + xml::Quote(id) + L"]")) {
                continue;
            }
            if (!references) {
                const xml::Node device = document.Select(L"//DtmDevice");
                references = device.InsertBefore(document.CreateElement(L"fdt:ChannelReferences"), device.FirstChild());
            }
            const xml::Node reference = references.AddElement(L"fdt:ChannelReference", {{L"idref", id}});
            if (const auto configuration = channel.TryAs<IChannelConfiguration>()) {
                FillChannelInformation(*configuration, reference);
            }
        }
    });
}

void CDTMParameterDocumentImpl::RemoveIfPresent(std::wstring_view xpath)
{
    if (const xml::Node element = m_holder.Get().Select(xpath)) {
        element.Remove();
    }
}
