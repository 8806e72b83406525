#include "dtm/Profibus/gsd/DeviceGsd.h"

#include "dtm/Profibus/gsd/GsdExtractor.h"
#include "dtm/foundation/log/Logger.h"
#include "dtm/ports/IDTMNotification.h"

void ReadDeviceGsd(CGsdExtractor& gsd, const std::wstring& path, IDTMNotification& notification)
{
    if (gsd.ParseFile(path) && gsd.DescribesModules()) {
        return;
    }
    const std::wstring message = L"The GSD file \"" + path +
                                 L"\" is missing, empty or cannot be read. The DTM offers no modules, and its "
                                 L"bus-master configuration part does not fit the device.";
    Log(LogLevel::Error, L"ReadDeviceGsd", message);
    notification.SignalError(message);
}
