#pragma once

#include "dtm/fdt/version/XMLTagFilter.h"
#include "dtm/foundation/text/FdtEnumerations.h"
#include "dtm/ports/DTMOutgoingCondition.h"

/// All that the DTM does differently for the FDT version of its frame.
class CFdtVersionExtenderBase {
public:
    virtual ~CFdtVersionExtenderBase() = default;

    virtual FdtVersion GetFdtVersion() const { return FdtVersion::Fdt12; }
    /// It lives as long as the extender.
    virtual const CXMLTagFilterBase& GetTagFilter() const = 0;
    virtual bool IsOutgoingCallAllowed(DTMOutgoingCondition) const { return true; }
    virtual std::wstring GetOutgoingConditionName(DTMOutgoingCondition condition) const;
};

/// FDT 1.2: documents are filtered, and the frame may be called in every state.
class CFdtVersionExtender_1_2 final : public CFdtVersionExtenderBase {
public:
    explicit CFdtVersionExtender_1_2(const IDTMStatus& status) : m_filter(status) {}

    const CXMLTagFilterBase& GetTagFilter() const override { return m_filter; }

private:
    CXMLTagFilter_1_2 m_filter;
};

/// FDT 1.2.1: documents pass as they are, and each call into the frame has its states.
class CFdtVersionExtender_1_2_1 final : public CFdtVersionExtenderBase {
public:
    explicit CFdtVersionExtender_1_2_1(const IDTMStatus& status) : m_status(status), m_filter(status) {}

    FdtVersion GetFdtVersion() const override { return FdtVersion::Fdt121; }
    const CXMLTagFilterBase& GetTagFilter() const override { return m_filter; }
    bool IsOutgoingCallAllowed(DTMOutgoingCondition condition) const override;

private:
    const IDTMStatus& m_status;
    CXMLTagFilter_1_2_1 m_filter;
};
