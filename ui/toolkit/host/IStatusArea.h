#pragma once

#include <string>

// What the panes of the status area can show.
enum class CommunicationStatus { Online, Offline, GoingOnline, GoingOffline, CommunicationSet, Aborted };
enum class DataSetStatus { Default, ValidModified, InvalidModified, AllDataLoaded };
enum class DataSource { DataSet, DataSetLocked, Device, DeviceLocked, DeviceAndDataSet, DeviceAndDataSetLocked };
enum class Diagnosis { Deactivated, Failure, FunctionCheck, OffSpecification, MaintenanceRequired, Ok, None };
enum class SummaryIndicator { NotAvailable, Invalid, Modified, None };
enum class UserRole { Observer, Operator, Maintenance, PlanningEngineer, Administrator, OemService, None };

/// The status bar at the bottom of a user interface.
class IStatusArea {
public:
    virtual ~IStatusArea() = default;

    virtual void SetStatusText(const std::wstring& text) = 0;
    virtual void SetCommunicationState(CommunicationStatus status) = 0;
    virtual void SetCommunicating(bool communicating) = 0;
    virtual void SetDataSetState(DataSetStatus status) = 0;
    virtual void DisableDataSetState() = 0;
    virtual void SetDataSource(DataSource source) = 0;
    virtual void SetDiagnosis(Diagnosis diagnosis) = 0;
    virtual void EnableDiagnosisClick(bool enable) = 0;
    virtual void SetDirectMode(bool direct) = 0;
    virtual void SetWorstViewState(SummaryIndicator indicator) = 0;
    virtual void SetUserLevel(UserRole role) = 0;

    virtual void ShowProgress(bool show) = 0;
    virtual void SetProgressRange(int low, int high) = 0;
    /// Each of these three returns the value that it replaces.
    virtual int SetProgressPos(int position) = 0;
    virtual int AdvanceProgress(int delta) = 0;
    virtual int SetProgressStep(int step) = 0;
};
