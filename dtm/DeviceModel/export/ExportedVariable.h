#pragma once

class CParameterBase;
class CParameters;
class ICommonServices;

namespace xml {
class Node;
}

/// Appends the parameter as a read-only fdt:DtmVariable. One of a type that FDT has no element for is left out.
void WriteExportedVariable(const xml::Node& variables, CParameterBase* parameter);

/// Sets the parameter that an fdt:DtmVariable names, unless the variable is marked read-only. Throws CBaseException
/// with the reason for the user.
void ReadExportedVariable(const xml::Node& variable, CParameters& parameters, ICommonServices& services);
