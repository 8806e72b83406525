#include "dtm/DeviceModel/parameters/FFValueArray.h"

#include "dtm/DeviceModel/values/FFValueArrayValueWrapper.h"
#include "dtm/foundation/text/Conversions.h"
#include "platform/text/Strings.h"

#include <stdexcept>

namespace {

constexpr const wchar_t* kInvalidValueString = L"Invalid value string!";

struct Assignment {
    std::int32_t index;
    std::vector<std::uint8_t> bytes;
};

/// Reads "index:bytes", or throws.
Assignment ParseAssignment(std::wstring_view item, std::size_t elementSize)
{
    const std::size_t colon = item.find(L':');
    if (colon == std::wstring_view::npos) {
        throw std::invalid_argument("An assignment has no index");
    }
    Assignment assignment{CConversions::to_int(item.substr(0, colon)),
                          CConversions::to_byte_array(item.substr(colon + 1))};
    if (assignment.bytes.size() != elementSize) {
        throw std::invalid_argument("An assignment does not have the size of an element");
    }
    return assignment;
}

} // namespace

CFFValueArray::CFFValueArray(std::wstring_view name, ParameterId elementId, std::size_t elementCount,
                             IVirtualMemory& memory, ParameterId id)
    : CPrimitiveParameter(name, memory, id, ValueType::FFValueArray,
                          std::make_unique<CFFValueArrayValueWrapper>(
                              id, memory.GetPrimitiveParameter(elementId).GetValueSize(), elementCount, memory)),
      m_elementId(elementId)
{
}

const CFFValueArrayValueWrapper& CFFValueArray::Elements() const
{
    return static_cast<const CFFValueArrayValueWrapper&>(GetValueWrapper());
}

CFFValueArrayValueWrapper& CFFValueArray::Elements()
{
    return static_cast<CFFValueArrayValueWrapper&>(GetValueWrapper());
}

std::size_t CFFValueArray::GetElementCount() const
{
    return Elements().GetElementCount();
}

std::size_t CFFValueArray::GetElementSize() const
{
    return Elements().GetElementSize();
}

ByteView CFFValueArray::GetElementBytes(std::size_t index) const
{
    return Elements().GetElementData(index);
}

const std::wstring& CFFValueArray::GetValueStringAt(std::size_t index) const
{
    Elements().CheckIndex(index);
    return PooledText({});
}

void CFFValueArray::SetValueBytes(ByteView bytes)
{
    Elements().SetData(bytes);
}

bool CFFValueArray::SetFromEngineeringValue(const std::wstring& text, std::wstring& message)
{
    message.clear();
    // Every field ends with a semicolon, so what follows the last one is none.
    std::vector<std::wstring> fields = text::Split(text.substr(0, text.rfind(L';') + 1), L";");
    if (fields.size() <= 1) {
        message = kInvalidValueString;
        return false;
    }
    fields.pop_back();

    const std::int32_t count = CConversions::to_int(fields.front());
    try {
        std::vector<Assignment> assignments;
        while (std::ssize(assignments) < count) {
            assignments.push_back(ParseAssignment(fields.at(assignments.size() + 1), GetElementSize()));
        }
        for (const auto& [index, bytes] : assignments) {
            // A negative index becomes one that is far too large.
            Elements().SetElementData(static_cast<std::size_t>(index), bytes);
        }
        return true;
    } catch (const std::exception&) {
        message = kInvalidValueString;
        return false;
    }
}
