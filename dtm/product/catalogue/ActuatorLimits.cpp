#include "dtm/product/catalogue/ActuatorLimits.h"

#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"
#include "interfaces/ParameterIds.h"
#include "interfaces/TorqueSettings.h"
#include "platform/text/Strings.h"

#include <algorithm>

namespace {

using namespace Param;
using Limit = std::optional<CNumericRange>;

constexpr double kWidestBand = 100;
/// By how much the proportional band must exceed the deadband.
constexpr double kBandGap = 0.5;
constexpr CNumericRange kUsualDeadband{0.5, 50};
/// The one type whose deadband may go down to the catalogue's least.
constexpr std::uint8_t kFineDeadbandType = 11;

constexpr std::uint16_t kArctic = 0x8000;

struct ArcticTorque {
    std::uint8_t type;
    double minimum;
};

/// The least torque of an arctic actuator, by its type: the RV types, then the JW types.
constexpr ArcticTorque kArcticTorques[] = {
    {9, 60}, {12, 60}, {146, 60}, {194, 60}, {6, 50}, {11, 50}, {98, 50}, {178, 50},
};

struct StrokeTimes {
    std::wstring_view model;
    CNumericRange seconds;
};

/// By the size of a JW actuator, which its model number names. A model that is not listed has the catalogue's range.
constexpr StrokeTimes kStrokeTimes[] = {
    {L"JW-01", {5, 20}}, {L"JW-02", {8, 30}}, {L"JW-03", {15, 60}}, {L"JW-04", {30, 120}}, {L"JW-05", {60, 120}},
};

/// What the device told of itself, or what is entered over it, where the value counts.
const CPrimitiveParameter* Told(const CLimitBasis& basis, ParameterId id)
{
    const auto* const parameter =
        basis.device ? dynamic_cast<const CPrimitiveParameter*>(basis.device->FindParameter(id)) : nullptr;
    return parameter && (parameter->CountsForLimits() || basis.entered == id) ? parameter : nullptr;
}

Limit DeadbandLimit(const CLimitBasis& basis)
{
    const CPrimitiveParameter* const type = Told(basis, kActuatorId);
    return type && type->GetValueWrapper().GetUInt8() != kFineDeadbandType ? Limit(kUsualDeadband) : std::nullopt;
}

/// What the device's deadband leaves. Both are written one at a time, each beside what the device holds of the other;
/// the offline set, whose values no transfer moves, keeps them apart as its page does.
Limit BandLimit(const CLimitBasis& basis)
{
    const CPrimitiveParameter* const deadband = Told(basis, kDeadband);
    return deadband ? Limit(CNumericRange{deadband->GetValueWrapper().GetDouble() + kBandGap, kWidestBand})
                    : std::nullopt;
}

Limit TorqueLimit(const CLimitBasis& basis)
{
    const CPrimitiveParameter* const options = Told(basis, kHardwareOptions);
    const CPrimitiveParameter* const type = Told(basis, kActuatorId);
    if (!options || !type || !(options->GetValueWrapper().GetUInt16() & kArctic)) {
        return std::nullopt;
    }
    const auto found = std::ranges::find(kArcticTorques, type->GetValueWrapper().GetUInt8(), &ArcticTorque::type);
    return found == std::end(kArcticTorques) ? std::nullopt
                                             : Limit(CNumericRange{found->minimum, TorqueSetting::kGreatest});
}

Limit StrokeTimeLimit(const CLimitBasis& basis)
{
    const CPrimitiveParameter* const model = Told(basis, kModelNumber);
    if (!model) {
        return std::nullopt;
    }
    // The text is stored as long as the record's field, filled up with nothing.
    const std::wstring named = text::Trim(model->GetValueWrapper().ToString().c_str());
    const auto found = std::ranges::find(kStrokeTimes, named, &StrokeTimes::model);
    return found == std::end(kStrokeTimes) ? std::nullopt : Limit(found->seconds);
}

constexpr ParameterId kDeadbandOnly[] = {kDeadband};
constexpr ParameterId kBandOnly[] = {kProportionalBand};
constexpr ParameterId kTorques[] = {kOpenTorqueSetting, kCloseTorqueSetting};
constexpr ParameterId kStrokeTimeIds[] = {kOpenStrokeTime, kCloseStrokeTime};
constexpr ParameterId kTypeOnly[] = {kActuatorId};
constexpr ParameterId kTypeAndOptions[] = {kActuatorId, kHardwareOptions};
constexpr ParameterId kModelOnly[] = {kModelNumber};

struct Rule {
    std::span<const ParameterId> bounded;
    /// The values that the limit reads.
    std::span<const ParameterId> reads;
    Limit (*limit)(const CLimitBasis&);
};

constexpr Rule kRules[] = {
    {kDeadbandOnly, kTypeOnly, DeadbandLimit},
    {kBandOnly, kDeadbandOnly, BandLimit},
    {kTorques, kTypeAndOptions, TorqueLimit},
    {kStrokeTimeIds, kModelOnly, StrokeTimeLimit},
};

bool Holds(std::span<const ParameterId> ids, ParameterId id)
{
    return std::ranges::find(ids, id) != ids.end();
}

/// What the device tells of itself, and the limits read.
constexpr ParameterId kDeviceFacts[] = {kActuatorId, kHardwareOptions, kModelNumber};

} // namespace

const CActuatorLimits& CActuatorLimits::Instance()
{
    static const CActuatorLimits limits;
    return limits;
}

std::optional<CNumericRange> CActuatorLimits::LimitOf(ParameterId id, const CLimitBasis& basis) const
{
    const auto rule = std::ranges::find_if(kRules, [id](const Rule& each) { return Holds(each.bounded, id); });
    return rule == std::end(kRules) ? std::nullopt : rule->limit(basis);
}

std::vector<ParameterId> CActuatorLimits::BoundBy(ParameterId id) const
{
    std::vector<ParameterId> bounded;
    for (const Rule& rule : kRules) {
        if (Holds(rule.reads, id)) {
            bounded.insert(bounded.end(), rule.bounded.begin(), rule.bounded.end());
        }
    }
    return bounded;
}

std::span<const ParameterId> CActuatorLimits::DeviceFacts() const
{
    return kDeviceFacts;
}
