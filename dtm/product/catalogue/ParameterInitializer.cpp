#include "dtm/product/catalogue/ParameterInitializer.h"

#include "dtm/DeviceModel/memory/IVirtualMemory.h"
#include "dtm/DeviceModel/parameters/BitEnumParameter.h"
#include "dtm/DeviceModel/parameters/EnumParameter.h"
#include "dtm/DeviceModel/parameters/NumericParameter.h"
#include "dtm/DeviceModel/parameters/ParameterFactory.h"
#include "dtm/product/catalogue/Catalogue.h"

using Catalogue::ParameterRow;

namespace {

void CreateNumber(CParameterFactory& factory, const ParameterRow& row)
{
    CNumericParameter* number = nullptr;
    if (row.limits) {
        const auto [minimum, maximum, scale] = *row.limits;
        number = factory.CreateNumericParameterWithRange(row.id, row.name.Text(), row.type, minimum, maximum, scale,
                                                         row.defaultValue.value_or(0));
    } else {
        number = factory.CreateNumericParameter(row.id, row.name.Text(), row.type);
    }
    if (number && row.defaultValue) {
        number->SetDefaultValue(*row.defaultValue);
    }
    if (number && row.format) {
        number->SetFormat(row.format);
    }
}

void AddEntries(CEnumeratedParameter* parameter, const ParameterRow& row)
{
    if (!parameter) {
        return;
    }
    for (const auto& [value, textKey] : row.entries) {
        parameter->AddPossibleValue(value, textKey, L"");
    }
    if (row.defaultValue) {
        parameter->SetDefaultValue(static_cast<std::uint32_t>(*row.defaultValue));
    }
}

/// Creates nothing when the row's value type is not of its kind.
void Create(CParameterFactory& factory, const ParameterRow& row)
{
    switch (row.kind) {
    case Catalogue::Kind::Number:
        CreateNumber(factory, row);
        break;
    case Catalogue::Kind::Text:
        factory.CreateStringParameter(row.id, row.name.Text(), row.type, row.length);
        break;
    case Catalogue::Kind::Choice:
        AddEntries(factory.CreateEnumParameter(row.id, row.name.Text(), row.type), row);
        break;
    case Catalogue::Kind::Bits:
        AddEntries(factory.CreateBitEnumParameter(row.id, row.name.Text(), row.type), row);
        break;
    case Catalogue::Kind::Array:
        factory.CreateValueArrayParameter(row.id, row.name.Text(), row.element, row.length);
        break;
    }
}

void Configure(CPrimitiveParameter& parameter, const ParameterRow& row)
{
    if (row.startsAtDefault) {
        parameter.Initialize();
    }
    parameter.SetLabel(row.label.Text());
    parameter.SetHelp(row.help.Text());
    parameter.SetCategory(row.category);
    parameter.SetHandling(row.handling);
}

} // namespace

void CParameterInitializer::Initialize()
{
    try {
        CParameterFactory factory(m_memory, m_services);
        for (const ParameterRow& row : Catalogue::Rows()) {
            Create(factory, row);
            Configure(m_memory.GetPrimitiveParameter(row.id), row);
        }
    } catch (...) {
        // The device model starts with the parameters that it has.
    }
}
