/*
 * Converts the slave address of a HART device between an XML document and an object. Parsing fills
 * a separate object and takes it over at the end, so a failure on the way leaves the current
 * address and rights as they were.
 */
#include "dtm/HART/SlaveAddressInfo.h"

#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/text/Conversions.h"
#include "dtm/foundation/xml/XMLUtilities.h"

void CSlaveAddressInfo::Parse(std::wstring_view document)
{
    PassOn(L"CSlaveAddressInfo::Parse", [&] {
        const std::wstring path = L"//dtmPara:BusInformation/dtmPara:SlaveAddress";
        const xml::Node root = LoadDocument(document);
        // A new object, and so one that counts as modified.
        CSlaveAddressInfo parsed;
        // Without the element the result is an empty address with default rights, which still
        // replaces the old content.
        if (const xml::Node element = root.Select(path)) {
            parsed.m_address = CXMLUtilities::GetNodeValue(root, path + L"/@slaveAddress", kMustExist);
            // The number is discarded; the call matters only for failing on text that it cannot
            // convert.
            std::ignore = CConversions::to_ulong(parsed.m_address);
            parsed.m_rights = ReadAccessRights(element);
        }
        *this = std::move(parsed);
    });
}

std::wstring CSlaveAddressInfo::BuildXML() const
{
    return BuildAddressXML(L"SlaveAddress", {{L"slaveAddress", m_address}}, m_rights);
}

bool CSlaveAddressInfo::IsEqual(const CBusInformation& other) const
{
    bool equal = false;
    // Another kind of bus information makes the cast throw, and the result stays false. Addresses
    // are compared as text, so "5" and "05" differ.
    CatchAndLog(Here(), [&] { equal = dynamic_cast<const CSlaveAddressInfo&>(other).m_address == m_address; });
    return equal;
}

std::unique_ptr<CBusInformation> CSlaveAddressInfo::Clone() const
{
    auto clone = std::make_unique<CSlaveAddressInfo>(*this);
    // The copy counts as modified whatever the state of its source.
    clone->SetModified();
    return clone;
}

xml::Node CSlaveAddressInfo::GetNode() const
{
    return CloneElement(L"CSlaveAddressInfo::GetClonedNode");
}
