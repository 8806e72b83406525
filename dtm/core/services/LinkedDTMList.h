#pragma once

#include "dtm/core/services/LinkedDTM.h"

#include <vector>

/// The DTMs below one channel of a node of the topology. For the frame's thread.
class CLinkedDTMList {
public:
    virtual ~CLinkedDTMList() = default;

    virtual void SetContainerServices(IContainerServices& container) = 0;
    virtual int GetCount() const = 0;
    virtual CLinkedDTM& GetAt(int index) const = 0;
    virtual void Clear() = 0;
    /// Leaves out a DTM that cannot be read.
    virtual void Refresh(std::wstring_view systemTag, std::wstring_view channelPath, std::wstring_view protocolId) = 0;
};

/// The list as the frame's topology gives it.
class CLinkedDTMListImpl final : public CLinkedDTMList {
public:
    void SetContainerServices(IContainerServices& container) override { m_container = &container; }
    int GetCount() const override { return static_cast<int>(m_entries.size()); }
    CLinkedDTM& GetAt(int index) const override;
    void Clear() override { m_entries.clear(); }
    void Refresh(std::wstring_view systemTag, std::wstring_view channelPath, std::wstring_view protocolId) override;

private:
    IContainerServices* m_container = nullptr;
    std::vector<std::unique_ptr<CLinkedDTM>> m_entries;
};
