#include "dtm/fdt/topology/DtmDeviceList.h"

#include "dtm/foundation/errors/BaseException.h"
#include "dtm/foundation/xml/XMLLoader.h"

void CDtmDeviceList::LoadFromXML(std::wstring_view text)
{
    Clear();
    m_document = LoadXml(text, kNoValidation, CNamespaceManager{{L"devList", L"x-schema:DTMDeviceListSchema.xml"}});
    for (xml::Node& device :
         m_document.SelectAll(L"/FDT/DeviceList/Device|/devList:FDT/devList:DeviceList/devList:Device")) {
        AddDtmDevice(std::make_unique<CDtmDevice>(std::move(device)));
    }
}

std::wstring CDtmDeviceList::GetXML() const
{
    if (!m_document) {
        throw CBaseException(Here(), ErrorCode::NotInitialized);
    }
    return m_document.Xml();
}

void CDtmDeviceList::AddDtmDevice(std::unique_ptr<CDtmDevice> device)
{
    if (!device) {
        throw CBaseException(Here(), ErrorCode::InvalidArgument);
    }
    m_devices.push_back(std::move(device));
}

void CDtmDeviceList::Clear()
{
    m_devices.clear();
    m_document = nullptr;
}
