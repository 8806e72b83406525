#pragma once

#include "dtm/DeviceModel/menu/MenuItem.h"

#include <optional>

class CPrimitiveParameter;

/// A view that is about to be added to the menu.
struct ViewOptions {
    /// Without one it gets the next free id, and can be found only by its name.
    std::optional<MenuViewId> viewId = {};
    std::wstring nameKey = {};
    std::wstring label = {};
    bool visible = true;
    std::int32_t helpContextId = kNotGiven;
};

/// Builds the menus from which views are generated. A menu entry is added first; before that every other operation
/// throws. What is added goes into the current view. A view that is added is current until it is ended.
class IMenuBuilder {
public:
    virtual ~IMenuBuilder() = default;

    /// Starts the menu of a user interface, and makes its root the current view.
    virtual void AddMenuEntry(std::wstring_view progId, bool hideNavigation) = 0;

    virtual void AddView(const ViewOptions& view) = 0;
    virtual void AddTabContainer(const ViewOptions& view) = 0;
    /// Does nothing unless the current view is a tab container.
    virtual void AddTabPage(const ViewOptions& view) = 0;
    /// When a top-level view ends, the views in it that have no rights get those of the root. A root does not end.
    virtual void EndView() = 0;
    void EndTabContainer() { EndView(); }

    void AddRights(std::uint32_t mask) { CurrentView().AddRights(mask); }

    void AddParameterControl(ParameterId id, const ControlOptions& options = {});
    /// Shows one bit of a bit enumeration.
    void AddParameterControlEx(ParameterId id, std::uint32_t bitMask, const ControlOptions& options = {});
    void AddParameterControlWithoutElement(ParameterId id, const ControlOptions& options = {});
    void AddReferencedParameterControl(ParameterId id, std::vector<IndexEntry> path,
                                       const ControlOptions& options = {});
    void AddFloatBarControl(ParameterId id, bool horizontalBar, const ControlOptions& options = {});
    void AddMethodControl(std::wstring methodName, bool visible = true);
    void AddCaptionControl(std::wstring text, bool visible = true);
    /// A caption that FindMenuItem knows by the id.
    void AddCaptionControl(ParameterId id, std::wstring text, bool visible = true);
    void AddStaticTextControl(std::wstring text, bool visible = true);
    void AddImageControl(std::wstring imagePath);
    void AddCustomDialogControl(std::uint32_t dialogNumber);

    // These three give the current view two columns.
    void AddColumnBreak();
    void AddRowBreak();
    void SetVerticalDivider(bool divider);

    // These answer null for what is not there. Of two with one id, the later is found.
    virtual CMenuItemBase* FindView(MenuViewId id) const = 0;
    /// Throws for a name that the lookup does not know.
    virtual CMenuItemBase* FindAccessibleView(std::uint32_t mask, std::wstring_view progId,
                                              const std::wstring& nameKey) const = 0;
    virtual MenuItem* FindMenuItem(ParameterId id) const = 0;
    virtual const CPrimitiveParameter* GetPrimitiveParameter(MemoryKey viewType, ParameterId id) const = 0;

private:
    virtual CMenuItemBase& CurrentView() const = 0;
    virtual void AddMenuItem(MenuItem item) = 0;
};
