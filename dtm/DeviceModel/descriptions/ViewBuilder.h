#pragma once

#include "platform/xml/Node.h"

#include <functional>
#include <string>
#include <vector>

class IOperations;
class IParameterDescriptionBuilder;
class IVirtualMemory;

inline constexpr const wchar_t* kEmptyViewData = L"<ViewData />";

/// The elements with a tag in one view of a layout, at any depth. None when the layout lacks the view.
std::vector<xml::Node> SelectControlsOfView(std::wstring_view layout, std::int32_t viewId);
/// The Control elements of a ListOfControls document.
std::vector<xml::Node> SelectListedControls(std::wstring_view listOfControls);

/// Describes all controls of a view in one ViewData document. A control's tag names a method or a parameter; one that
/// cannot be described is left out. Any other failure is logged, and answered with kEmptyViewData.
class CViewBuilder {
public:
    /// It owns none of these. The instance descriptions are those of the offline set.
    CViewBuilder(IParameterDescriptionBuilder& descriptions, IVirtualMemory* memory, const IOperations* operations,
                 const IParameterDescriptionBuilder& instanceDescriptions);

    std::wstring GetViewData(std::wstring_view layout, std::int32_t viewId) const;
    /// Also tells whether one of the parameters has a pre-edit action.
    std::wstring GetViewDataEx(std::wstring_view listOfControls) const;

    /// For the descriptions too.
    void SetVirtualMemory(IVirtualMemory* memory);
    void SetParameterDescriptionBuilder(IParameterDescriptionBuilder& descriptions) { m_descriptions = &descriptions; }

private:
    using DescribeParameter = std::function<std::wstring(std::uint32_t id)>;
    /// Reads a control before its tag is looked at, and says how to describe its parameter. Throws to skip it.
    using ReadControl = std::function<DescribeParameter(const xml::Node& control)>;

    /// Describes the parameter of each control whose parameter the set holds.
    xml::Document Build(const std::vector<xml::Node>& controls, const ReadControl& read) const;
    void AddMethod(const xml::Node& viewData, const std::wstring& tag) const;

    IParameterDescriptionBuilder* m_descriptions;
    IVirtualMemory* m_memory;
    const IOperations* const m_operations;
    const IParameterDescriptionBuilder& m_instanceDescriptions;
};
