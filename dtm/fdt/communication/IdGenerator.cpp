#include "dtm/fdt/communication/IdGenerator.h"

#include "dtm/foundation/log/Logger.h"
#include "dtm/foundation/text/StringUtilities.h"
#include "platform/com/Guid.h"

namespace {

constinit std::atomic<std::uint32_t> processCounter = 1;

} // namespace

CIdGenerator::CIdGenerator() : m_counter(processCounter) {}

std::uint32_t CIdGenerator::GetId()
{
    if (const std::uint32_t id = ++m_counter; id != 0) {
        return id;
    }
    Log(LogLevel::Warning, L"CIdGenerator::GetId", L"Id overflow -> 0");
    return ++m_counter;
}

std::wstring CIdGenerator::NewGuidText()
{
    return CStringUtilities::ToLower(com::BareGuidText(com::NewGuid()));
}
