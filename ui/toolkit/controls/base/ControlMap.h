#pragma once

#include "ui/toolkit/controls/base/IFdtControl.h"
#include "ui/toolkit/host/IApplicationView.h"

#include <map>
#include <memory>

/// The controls of one view, and all that a view does to each of them, in the order of their ids.
class CControlMap {
public:
    /// Takes the control, hands it to the layout manager if there is one, and tells it the view id. A null control
    /// is ignored; one whose id is taken is destroyed.
    void Add(std::unique_ptr<IFdtControl> control, ILayoutManager* layout, int viewId);
    IFdtControl* Find(int controlId) const;
    void Clear();

    /// Hands each control the first ControlData element that carries its tag. A text that is not XML is ignored.
    void UpdateControls(const std::wstring& controlData) const;
    void RefreshControls() const;
    /// The ListOfControls document, by which a view asks the DTM for its data.
    std::wstring GetListOfControls(int viewId) const;
    /// The worst state, and the tag of the first control that has it.
    ViewSummarizedInfo Summarize(int viewId) const;

private:
    std::map<int, std::unique_ptr<IFdtControl>> m_controls;
};
