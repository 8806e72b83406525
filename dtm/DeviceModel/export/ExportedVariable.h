#pragma once

#include "dtm/DeviceModel/memory/IVirtualMemory.h"

#include <functional>
#include <string>

class CParameterBase;
class ICommonServices;

namespace xml {
class Node;
}

/// Appends the parameter as a read-only fdt:DtmVariable. One of a type that FDT has no element for is left out.
void WriteExportedVariable(const xml::Node& variables, const CParameterBase* parameter);

/// The road of an edit into a set: has `enter` set the parameter and answers its objection, empty when it is accepted.
using EditRoad = std::function<std::wstring(ParameterId id, const Entry& enter)>;

/// Sets the parameter of the set that an fdt:DtmVariable names, by the set's road of edits, unless the variable is
/// marked read-only. Throws CBaseException with the reason for the user.
void ReadExportedVariable(const xml::Node& variable, IVirtualMemory& set, const EditRoad& edit,
                          ICommonServices& services);
