#include "dtm/product/catalogue/ParameterInitializer.h"

#include "dtm/DeviceModel/memory/IVirtualMemory.h"
#include "dtm/DeviceModel/parameters/BitEnumParameter.h"
#include "dtm/DeviceModel/parameters/EnumParameter.h"
#include "dtm/DeviceModel/parameters/NumericParameter.h"
#include "dtm/DeviceModel/parameters/ParameterFactory.h"
#include "dtm/product/catalogue/ActuatorLimits.h"
#include "dtm/product/catalogue/Catalogue.h"
#include "platform/thread/Locks.h"

#include <map>
#include <tuple>

using Catalogue::ParameterRow;

namespace {

/// The options that the first number made from the row got, where this one got the same: every instance has two sets
/// of the same parameters.
std::shared_ptr<const CNumericOptions> SharedOptions(const CNumericParameter& number, const ParameterRow& row)
{
    static Threading::CCriticalSection lock;
    static std::map<const ParameterRow*, std::shared_ptr<const CNumericOptions>> options;

    const CAutoLock guard(lock);
    auto& shared = options[&row];
    if (!shared) {
        shared = number.GetSharedOptions();
    }
    return *shared == number.GetOptions() ? shared : number.GetSharedOptions();
}

CNumericParameter* CreateNumber(CParameterFactory& factory, const ParameterRow& row)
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
    if (number) {
        number->ShareOptions(SharedOptions(*number, row));
    }
    return number;
}

/// The entries of a row, made once for the process: every instance has two sets of the same parameters, and nobody
/// changes a parameter's entries.
std::shared_ptr<const CEnumeratedParameter::Entries> SharedEntries(const CEnumeratedParameter& parameter,
                                                                   std::span<const Catalogue::Entry> entries)
{
    static Threading::CCriticalSection lock;
    // The rows' lists are constants, so where a list lies, its length and how wide its values are tell it apart.
    using Key = std::tuple<const Catalogue::Entry*, std::size_t, std::size_t>;
    static std::map<Key, std::shared_ptr<const CEnumeratedParameter::Entries>> lists;

    const CAutoLock guard(lock);
    auto& list = lists[{entries.data(), entries.size(), parameter.GetValueSize()}];
    if (!list) {
        auto made = std::make_shared<CEnumeratedParameter::Entries>();
        for (const auto& [value, textKey] : entries) {
            made->emplace_back(parameter.Narrow(value), textKey, L"");
        }
        list = std::move(made);
    }
    return list;
}

CEnumeratedParameter* AddEntries(CEnumeratedParameter* parameter, const ParameterRow& row)
{
    if (!parameter) {
        return nullptr;
    }
    if (!row.entries.empty()) {
        parameter->ShareEntries(SharedEntries(*parameter, row.entries));
    }
    if (row.defaultValue) {
        parameter->SetDefaultValue(static_cast<std::uint32_t>(*row.defaultValue));
    }
    return parameter;
}

/// Creates nothing, and answers null, when the row's value type is not of its kind.
CPrimitiveParameter* Create(CParameterFactory& factory, const ParameterRow& row)
{
    switch (row.kind) {
    case Catalogue::Kind::Number:
        return CreateNumber(factory, row);
    case Catalogue::Kind::Text:
        return factory.CreateStringParameter(row.id, row.name.Text(), row.type, row.length);
    case Catalogue::Kind::Choice:
        return AddEntries(factory.CreateEnumParameter(row.id, row.name.Text(), row.type), row);
    case Catalogue::Kind::Bits:
        return AddEntries(factory.CreateBitEnumParameter(row.id, row.name.Text(), row.type), row);
    case Catalogue::Kind::Array:
        return factory.CreateValueArrayParameter(row.id, row.name.Text(), row.element, row.length);
    }
    return nullptr;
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
        m_memory.SetValueLimits(&CActuatorLimits::Instance());
        CParameterFactory factory(m_memory, m_services);
        for (const ParameterRow& row : Catalogue::Rows()) {
            CPrimitiveParameter* const made = Create(factory, row);
            if (!made) {
                break;
            }
            Configure(*made, row);
        }
    } catch (...) {
        // The device model starts with the parameters that it has.
    }
}
