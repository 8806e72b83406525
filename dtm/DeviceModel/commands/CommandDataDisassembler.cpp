#include "dtm/DeviceModel/commands/CommandDataDisassembler.h"

#include "dtm/DeviceModel/commands/BitGroup.h"
#include "dtm/DeviceModel/commands/CommandData.h"
#include "dtm/DeviceModel/communication/CommunicationOptimizer.h"
#include "dtm/DeviceModel/memory/BinaryBuffer.h"
#include "dtm/DeviceModel/parameters/PrimitiveParameter.h"
#include "dtm/foundation/errors/BaseException.h"
#include "dtm/foundation/log/Logger.h"
#include "platform/text/Numbers.h"

#include <utility>

namespace {

constexpr const wchar_t* kDisassembleData = L"CCommandDataDisassembler::DisassembleData";

} // namespace

/// Walks through a response. While a bit group is open, the position stays at its start.
class CCommandDataDisassembler::CReader {
public:
    explicit CReader(std::wstring_view response) { m_response.FromHexString(response); }

    std::uint8_t TakeConstant() { return m_response.ReadInt8(m_position++); }

    ByteView TakeValue(std::size_t size)
    {
        CloseGroup();
        const ByteView value = Peek(size);
        m_position += size;
        return value;
    }

    std::vector<std::uint8_t> TakeBitField(const CTransactionItem& item, std::size_t valueSize)
    {
        if (!m_group.HasRoomFor(item)) {
            CloseGroup();
            m_group = CBitGroup::For(item);
        }
        Require(valueSize);
        return m_group.UnpackBitField(item.bitMask, Peek(m_group.GetSize()), valueSize);
    }

private:
    void CloseGroup() { m_position += std::exchange(m_group, {}).GetSize(); }

    void Require(std::size_t size) const
    {
        if (m_position + size > m_response.GetLength()) {
            throw CBaseException(L"CCommandDataDisassembler::DisassembleDataForParameter",
                                 ErrorCode::InvalidCommunicationData, L"Not enough bytes received from device!");
        }
    }

    ByteView Peek(std::size_t size) const
    {
        Require(size);
        return m_response.View(m_position, size);
    }

    CBinaryBuffer m_response;
    std::size_t m_position = 0;
    CBitGroup m_group;
};

void CCommandDataDisassembler::DisassembleData(std::span<CTransactionItem> items, std::wstring_view response) const
{
    CReader reader(response);
    const CAutoLock lock(m_parameters.GetLock());
    for (CTransactionItem& item : items) {
        if (item.kind == ItemKind::Constant) {
            item.constant = reader.TakeConstant();
            Log(LogLevel::Trace, kDisassembleData, L"A constant was in the response", text::ToString(item.constant));
        } else if (const auto id = ResolveItem(m_parameters, item)) {
            const CPrimitiveParameter& parameter = m_parameters.GetPrimitiveParameter(*id);
            DisassembleDataForParameter(item, parameter, reader);
            TraceParameter(kDisassembleData, parameter);
        }
    }
}

void CCommandDataDisassembler::DisassembleDataForParameter(const CTransactionItem& item,
                                                           const CPrimitiveParameter& parameter, CReader& reader) const
{
    const std::size_t size = parameter.GetValueSize();
    const auto value =
        item.bitMask == 0 ? SwapByteOrder(parameter, reader.TakeValue(size)) : reader.TakeBitField(item, size);

    // Storing announces the value. A view that then asks for the next one must not find this read still pending.
    if (ICommunicationOptimizer* optimizer = m_communication.GetOptimizer()) {
        optimizer->RemovePending(parameter.GetId());
    }
    m_parameters.SetParameterValue(parameter.GetId(), value);
}
