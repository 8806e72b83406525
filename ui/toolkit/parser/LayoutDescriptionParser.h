#pragma once

#include "ui/toolkit/host/IGenericViewFactory.h"
#include "ui/toolkit/host/INavigationArea.h"

namespace xml {
class Node;
}

/// Turns a UILayoutDescription into navigation entries, and into views filled with controls. It owns nothing: the
/// entries go to the navigation area and the views to the controller.
class CLayoutDescriptionParser {
public:
    /// `parent` is the window of the application area.
    CLayoutDescriptionParser(HWND parent, IUIController& controller, INavigationArea& navigation, ITextResource* texts,
                             IGenericViewFactory& views);

    /// A text that is not XML changes nothing. An attribute that cannot be read throws: what was complete by then
    /// stays, and nothing stays of the view that was being built.
    void Load(const std::wstring& layoutDescription);

private:
    using ViewMaker = std::unique_ptr<IApplicationViewLayout> (IGenericViewFactory::*)(HWND);

    /// False when the description has no entries, and the tree keeps its own.
    bool ParseNavigationArea(const xml::Node& document);
    void ParseNavigationEntry(HTREEITEM parent, const xml::Node& entry);
    void ParseApplicationArea(const xml::Node& document);
    std::unique_ptr<IApplicationView> ParseGenericView(const xml::Node& element, HWND parent, ViewMaker make);
    std::unique_ptr<IApplicationView> ParseTabbedContainer(const xml::Node& element, HWND parent);
    void Configure(IApplicationView& view, const xml::Node& element);

    HWND m_parent;
    IUIController& m_controller;
    INavigationArea& m_navigation;
    ITextResource* m_texts;
    IGenericViewFactory& m_views;
};
