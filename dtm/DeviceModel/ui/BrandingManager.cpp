/*
 * Looks up the large picture of a device type by an XPath query on the branding document and
 * returns its absolute path.
 */
#include "dtm/DeviceModel/ui/BrandingManager.h"

#include "dtm/DeviceModel/startup/ModulePaths.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/xml/XMLUtilities.h"

std::wstring CBrandingManager::GetLargeDevicePicturePath(std::wstring_view deviceType) const
{
    std::wstring path;
    if (!m_branding) {
        return path;
    }
    CatchAndLog(L"CBrandingManager::GetLargeDevicePicturePath", [&] {
        // An empty name falls back to the default device type; if that is empty too, the query
        // takes a LargeDevicePicture from anywhere in the document.
        const std::wstring_view name = deviceType.empty() ? m_defaultDeviceType : deviceType;
        const std::wstring picture = name.empty() ? L"//LargeDevicePicture"
                                                  : L"/DTMBrandingData/SupportedDeviceTypes/DeviceType[@name=" +
                                                        xml::Quote(name) + L"]/LargeDevicePicture";
        // The path is assigned last, so a throw in the lookup leaves it empty.
        path = MakeAbsolutePath(CXMLUtilities::GetAttributeValue(m_branding, picture, L"path", kMustExist));
    });
    return path;
}
