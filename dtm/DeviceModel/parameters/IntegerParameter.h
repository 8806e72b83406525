#pragma once

#include "dtm/DeviceModel/parameters/NumericParameter.h"
#include "dtm/DeviceModel/parameters/TypedParameter.h"

/// A number that is stored as the nearest integer, halves going away from zero.
class CIntegerParameter : public CNumericParameter {
protected:
    using CNumericParameter::CNumericParameter;

private:
    bool Store(double raw) override;
};

using CUInt8Parameter = CTypedParameter<CIntegerParameter, ValueType::UInt8>;
using CUInt16Parameter = CTypedParameter<CIntegerParameter, ValueType::UInt16>;
using CUInt24Parameter = CTypedParameter<CIntegerParameter, ValueType::UInt24>;
using CUInt32Parameter = CTypedParameter<CIntegerParameter, ValueType::UInt32>;
using CInt8Parameter = CTypedParameter<CIntegerParameter, ValueType::Int8>;
using CInt16Parameter = CTypedParameter<CIntegerParameter, ValueType::Int16>;
using CInt24Parameter = CTypedParameter<CIntegerParameter, ValueType::Int24>;
using CInt32Parameter = CTypedParameter<CIntegerParameter, ValueType::Int32>;
