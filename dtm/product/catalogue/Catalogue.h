#pragma once

#include "dtm/product/catalogue/ParameterRow.h"

#include <span>

namespace Catalogue {

/// Every parameter of the actuator, in the order of creation.
std::span<const ParameterRow> Rows();

} // namespace Catalogue
