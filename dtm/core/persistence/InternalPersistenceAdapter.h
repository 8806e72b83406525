#pragma once

#include "dtm/foundation/text/FdtEnumerations.h"
#include "dtm/ports/IDataSetState.h"

#include <atomic>
#include <functional>
#include <optional>
#include <string>

class CDeviceType;
class IDTMBaseCallback;

/// What the DTM stores about itself, as the persistence manager sees it.
class IInternalPersistenceAdapter {
public:
    virtual ~IInternalPersistenceAdapter() = default;

    /// The device type changed, the offline set's owner holds another state than it stored last, or the data set holds
    /// a change that no item tells (`SetModified`).
    virtual bool IsModified() const = 0;
    /// Notes a change that no image holds and no item's own mark tells any longer, as after a failed load that gave
    /// the items back what they held.
    virtual void SetModified() = 0;
    virtual void ResetModified() = 0;
    virtual std::wstring GetDeviceTypeXML() const = 0;
    /// Runs `write`, which has the items write their texts, and then `store` with the state that goes beside them, in
    /// the hold in which the offline set's owner answers for the set too (`IDataSetState::Store`). Without an owner,
    /// nothing ends the keeping of an item that could not be read, and the state is that of no set.
    virtual void StoreDataSetState(const std::function<bool(bool keepUnread)>& write,
                                   const std::function<void(const DataSetStatus& status)>& store) = 0;
    /// Runs `putIn`, which puts in the items of a loaded data set and answers whether the offline set could be put in,
    /// and hands the owner of the offline set the state that the data set stored, in one hold of the owner.
    virtual void LoadDataSet(const std::optional<DataSetStatus>& stored, const std::function<bool()>& putIn) = 0;
    virtual void SetDeviceType(const CDeviceType& deviceType) = 0;
    virtual bool IsDeviceTypeEmpty() const = 0;
};

/// Finds those values in the DTM's status and in its device type.
class CInternalPersistenceAdapter final : public IInternalPersistenceAdapter {
public:
    void Initialize(CDeviceType& deviceType, IDTMBaseCallback& callback);

    bool IsModified() const override;
    void SetModified() override { m_untoldChange = true; }
    void ResetModified() override;
    std::wstring GetDeviceTypeXML() const override;
    void StoreDataSetState(const std::function<bool(bool keepUnread)>& write,
                           const std::function<void(const DataSetStatus& status)>& store) override;
    void LoadDataSet(const std::optional<DataSetStatus>& stored, const std::function<bool()>& putIn) override;
    void SetDeviceType(const CDeviceType& deviceType) override;
    bool IsDeviceTypeEmpty() const override;

private:
    IDTMBaseCallback* m_callback = nullptr;
    CDeviceType* m_deviceType = nullptr;
    /// A change of the data set that no image holds and that no item's mark tells: a new DTM's, until its first image
    /// or load, and one that a failed load hid as it gave the items back what they held. Never the offline set's,
    /// whose owner tells its own changes and keeps what it took for stored across a failed load.
    std::atomic<bool> m_untoldChange = true;
};
