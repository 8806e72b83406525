#pragma once

#include "interfaces/Fdt.h"
#include "interfaces/HelmsgateSatellite.h"
#include "interfaces/OrbanyteObserveSatellite.h"
#include "interfaces/OrbanyteProfibusSatellite.h"
#include "interfaces/OrbanyteSatellite.h"
#include "platform/com/Dual.h"

// The libraries from which com::Dual<> answers the IDispatch part of these interfaces. Each is asked for by the lowest
// version that will do, because the lookup takes only a registration of the same major and at least the minor version.

/// A frame may have registered its FDT library as 1.0, while the stand-in carries 1.20100.
inline const com::TypeLibrary kFdtLibrary{LIBID_Fdt100, 1, 0};
inline const com::TypeLibrary kHelmsgateLibrary{LIBID_HELMSGATESATELLITE_01Lib};
inline const com::TypeLibrary kSatelliteLibrary{LIBID_ORBANYTESATELLITELib};
inline const com::TypeLibrary kObserveLibrary{LIBID_OrbanyteObserveSatelliteLib};
inline const com::TypeLibrary kProfibusLibrary{LIBID_ORBANYTEPROFIBUSSATELLITELib};
