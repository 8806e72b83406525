#pragma once

#include <memory>
#include <vector>

class CApplicationViewBase;
class CGlobalSupport;

/// One view that a user interface can show: `{ViewId::kUnits, MakeView<CConfigUnits>}`.
struct ViewEntry {
    int id;
    std::unique_ptr<CApplicationViewBase> (*make)(CGlobalSupport& support);
};

using ViewTable = std::vector<ViewEntry>;

template <class View>
std::unique_ptr<CApplicationViewBase> MakeView(CGlobalSupport& support)
{
    return std::make_unique<View>(support);
}
