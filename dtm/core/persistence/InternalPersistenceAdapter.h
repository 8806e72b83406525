#pragma once

#include "dtm/foundation/text/FdtEnumerations.h"
#include "dtm/ports/IDataSetState.h"

#include <atomic>
#include <functional>
#include <optional>
#include <string>

class CDeviceType;
class IDTMBaseCallback;
class IDTMStatus;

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
    /// Runs `store` with the data set's state, in the hold in which the offline set's owner answers for the set too.
    virtual void StoreDataSetState(const std::function<void(DataSetState state, bool modifiedInDevice)>& store) = 0;
    /// Runs `putIn`, which puts in the items of a loaded data set, and hands the owner of the offline set the state
    /// that the data set stored, in one hold of the owner. `stored` is taken once `putIn` has run, which empties it
    /// where the state is not of the set that the items put in.
    virtual void LoadDataSet(const std::optional<DataSetStatus>& stored, const std::function<void()>& putIn) = 0;
    virtual void SetDeviceType(const CDeviceType& deviceType) = 0;
    virtual bool IsDeviceTypeEmpty() const = 0;
};

/// Finds those values in the DTM's status and in its device type.
class CInternalPersistenceAdapter final : public IInternalPersistenceAdapter {
public:
    void Initialize(IDTMStatus& status, CDeviceType& deviceType, IDTMBaseCallback& callback);

    bool IsModified() const override;
    void SetModified() override { m_untoldChange = true; }
    void ResetModified() override;
    std::wstring GetDeviceTypeXML() const override;
    void StoreDataSetState(const std::function<void(DataSetState state, bool modifiedInDevice)>& store) override;
    void LoadDataSet(const std::optional<DataSetStatus>& stored, const std::function<void()>& putIn) override;
    void SetDeviceType(const CDeviceType& deviceType) override;
    bool IsDeviceTypeEmpty() const override;

private:
    IDTMStatus* m_status = nullptr;
    IDTMBaseCallback* m_callback = nullptr;
    CDeviceType* m_deviceType = nullptr;
    /// A change of the data set that no image holds and that no item's mark tells: a new DTM's, until its first image
    /// or load, and one that a failed load hid as it gave the items back what they held. Never the offline set's,
    /// whose owner tells its own changes and keeps what it took for stored across a failed load.
    std::atomic<bool> m_untoldChange = true;
};
