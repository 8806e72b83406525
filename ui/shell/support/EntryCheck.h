#pragma once

#include "ui/shell/support/StateIcon.h"

class CNumericParameterDescriptor;
class IApplicationView;

enum class EntryMode { Integer, Floating };

/// A number that the user has typed. Its text has "." as decimal point.
struct NumericEntry {
    win::WindowHandle edit;
    CStateIcon icon;
    /// What the field held when it was last read or written.
    double previous;
    EntryMode mode;
};

// These mark the entry as unchanged, changed or invalid, and answer whether it is valid. The icon of an invalid entry
// gets a tip that names the range.

bool CheckNumericEntry(IApplicationView& view, const NumericEntry& entry, const CNumericParameterDescriptor& range);
bool CheckNumericEntryInRange(IApplicationView& view, const NumericEntry& entry, double minimum, double maximum);
