#pragma once

#include <memory>
#include <string>
#include <string_view>

class CBusInformation;
class IContainerServices;

/// What is known of a DTM that hangs below a channel.
class CLinkedDTM {
public:
    virtual ~CLinkedDTM() = default;

    /// Reads that DTM's data. A failure is logged and answered with false.
    virtual bool Initialize(std::wstring_view systemTag, std::unique_ptr<CBusInformation> busInformation,
                            IContainerServices& container) = 0;
    /// Writes the bus information of the given parameter document into that DTM.
    virtual void SetBusInformation(std::wstring_view parameterDocument) = 0;
    virtual std::wstring GetBusInformation() const = 0;
    virtual std::wstring GetTag() const = 0;
    virtual std::wstring GetDeviceTypeName() const = 0;
};

/// Borrows the DTM from the frame for each reading or writing, and no longer.
class CLinkedDTMImpl final : public CLinkedDTM {
public:
    CLinkedDTMImpl();
    ~CLinkedDTMImpl() override;

    bool Initialize(std::wstring_view systemTag, std::unique_ptr<CBusInformation> busInformation,
                    IContainerServices& container) override;
    void SetBusInformation(std::wstring_view parameterDocument) override;
    std::wstring GetBusInformation() const override;
    std::wstring GetTag() const override { return m_tag; }
    std::wstring GetDeviceTypeName() const override { return m_deviceTypeName; }

private:
    bool ReadFromDTM();
    CBusInformation& BusInformation() const;

    IContainerServices* m_container = nullptr;
    std::wstring m_systemTag;
    std::wstring m_tag;
    std::wstring m_deviceTypeName;
    std::unique_ptr<CBusInformation> m_busInformation;
};
