/*
 * Keeps a slave's address, configuration part and access rights, and converts them from and to
 * XML. The address is held as wide as it was read and narrowed on request: first to a byte, then
 * to the range of slaves, with a Find method that returns none and a Get method that throws for
 * each step. Setters mark the object as modified only on a real difference, Parse leaves the mark
 * alone, and ReadStoredItem resets it after a partial read.
 */
#include "dtm/Profibus/access/MasterSlaveBusInfo.h"

#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/text/Conversions.h"
#include "dtm/foundation/xml/XMLUtilities.h"
#include "platform/com/Guard.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"

#include <limits>

namespace {

constexpr std::wstring_view kBus = L"//dtmPara:BusInformation/dtmPara:MasterSlaveBus";

/// Any number that a document may hold. An empty text is none, as BuildXML writes it.
std::optional<std::uint32_t> ReadAddress(std::wstring_view text)
{
    return text.empty() ? std::nullopt : std::optional(CConversions::to_ulong(text));
}

} // namespace

// Setting the value that is already there leaves the modified flag untouched.
template <class T>
void CMasterSlaveBusInfo::Change(T& field, T value)
{
    if (field != value) {
        field = std::move(value);
        SetModified();
    }
}

std::optional<std::uint8_t> CMasterSlaveBusInfo::FindBusAddress() const
{
    const std::optional<std::uint32_t>& address = m_values.address;
    // The range is checked before the cast, which would otherwise turn 300 into the plausible
    // address 44.
    return address && *address <= std::numeric_limits<std::uint8_t>::max()
               ? std::optional(static_cast<std::uint8_t>(*address))
               : std::nullopt;
}

std::uint8_t CMasterSlaveBusInfo::GetBusAddress() const
{
    return PassOn(Here(), [&] {
        const auto address = FindBusAddress();
        if (!address) {
            // A number that is held but not found must be above 255, which makes it a range
            // failure; otherwise there is no number at all.
            text::ThrowParseFailure(m_values.address ? text::ParseFailure::Range : text::ParseFailure::Empty);
        }
        return *address;
    });
}

std::optional<std::uint8_t> CMasterSlaveBusInfo::FindSlaveAddress() const
{
    const auto address = FindBusAddress();
    // 126 is still found, 127 and 200 are not, although FindBusAddress finds both.
    return address && *address <= kHighestSlaveAddress ? address : std::nullopt;
}

std::uint8_t CMasterSlaveBusInfo::GetSlaveAddress() const
{
    if (const auto address = FindSlaveAddress()) {
        return *address;
    }
    throw CBaseException(Here(), ErrorCode::InvalidArgument, WhyNoSlaveAddress());
}

std::wstring CMasterSlaveBusInfo::WhyNoSlaveAddress() const
{
    if (FindSlaveAddress()) {
        return {};
    }
    // Uses the number as it was read, not the narrowed one, so that 300 is reported as 300. The
    // second text is left for the case without any number.
    return m_values.address ? text::Format(L"Bus address %u is not a slave's address (0 to %u)", *m_values.address,
                                           kHighestSlaveAddress)
                            : L"There is no bus address";
}

void CMasterSlaveBusInfo::SetBusAddress(std::uint8_t address)
{
    // Addresses from 127 to 255 are taken too; FindSlaveAddress then finds none.
    Change(m_values.address, std::optional<std::uint32_t>(address));
}

void CMasterSlaveBusInfo::SetBusMasterConfigurationPart(std::wstring_view configuration)
{
    // The comparison is by character, so the same bytes with "0a" in place of "0A" count as a
    // change.
    Change(m_values.configuration, std::wstring(configuration));
}

void CMasterSlaveBusInfo::Parse(std::wstring_view document)
{
    PassOn(L"CMasterSlaveBusInfo::Parse", [&] {
        const xml::Node root = LoadDocument(document);
        // Filled apart from the member, so that an exception on the way leaves the former values
        // complete.
        Values values;
        // A document without bus information is accepted and empties all values. Where there is
        // bus information, both attributes must exist, though the address may be empty.
        if (root.Select(L"//dtmPara:BusInformation")) {
            const std::wstring bus(kBus);
            values.address = ReadAddress(CXMLUtilities::GetNodeValue(root, bus + L"/@busAddress", kMustExist));
            values.configuration = CXMLUtilities::GetNodeValue(root, bus + L"/@busMasterConfigurationPart", kMustExist);
            values.rights = ReadAccessRights(root.Select(kBus));
        }
        // What the frame or the stored data set says is not a change of ours: the owner compares.
        m_values = std::move(values);
    });
}

void CMasterSlaveBusInfo::ReadStoredItem(std::wstring_view item)
{
    if (!StoreAndLog(Here(), [&] { ReadFromXML(item); }).IsSet()) {
        return;
    }
    // A project that cannot say where its slave is still opens, and waits for the frame's address. Whatever else can be
    // read of it is kept, the address too where it was the part that could not be read: what does not parse at all has
    // been logged above.
    Values values;
    // There are two guards for two kinds of damage. The outer one covers an item that cannot be
    // loaded, which leaves all values empty; the inner one covers the address alone, so that the
    // configuration and the rights beside it survive.
    if (const xml::Node bus = com::GuardOr(xml::Node(), [&] { return LoadDocument(item).Select(kBus); })) {
        values.address =
            com::GuardOr(std::optional<std::uint32_t>(), [&] { return ReadAddress(bus.ValueAt(L"@busAddress")); });
        values.configuration = bus.ValueAt(L"@busMasterConfigurationPart");
        values.rights = ReadAccessRights(bus);
    }
    m_values = std::move(values);
    // What could be rescued counts as the stored state, not as a change.
    ResetModified();
}

// A missing address is written as an empty attribute and not left out, because Parse insists on
// the attribute.
std::wstring CMasterSlaveBusInfo::BuildXML() const
{
    return BuildAddressXML(L"MasterSlaveBus",
                           {{L"busAddress", m_values.address ? text::ToString(*m_values.address) : std::wstring()},
                            {L"busMasterConfigurationPart", m_values.configuration}},
                           m_values.rights);
}

bool CMasterSlaveBusInfo::IsEqual(const CBusInformation& other) const
{
    bool equal = false;
    CatchAndLog(Here(), [&] {
        // An object of another class makes the cast throw, which is logged and leaves the result
        // false.
        const auto& that = dynamic_cast<const CMasterSlaveBusInfo&>(other);
        // Addresses above 255 count as none here, so 300 equals no address; HasSameBusAddress
        // tells the two apart.
        equal = that.FindBusAddress() == FindBusAddress() && that.m_values.configuration == m_values.configuration;
    });
    return equal;
}

std::unique_ptr<CBusInformation> CMasterSlaveBusInfo::Clone() const
{
    auto clone = std::make_unique<CMasterSlaveBusInfo>(*this);
    // The copy is marked as modified even when its source is not.
    clone->SetModified();
    return clone;
}

xml::Node CMasterSlaveBusInfo::GetNode() const
{
    return CloneElement(Here());
}
