#pragma once

#include "platform/com/Handles.h"
#include "platform/window/Window.h"
#include "ui/toolkit/host/IApplicationView.h"

#include <memory>
#include <vector>

/// Is told when the user has brought another page to the front. Either page may be null.
class ITabChangedHandler {
public:
    virtual ~ITabChangedHandler() = default;

    virtual void OnTabChanged(IApplicationView* newPage, IApplicationView* oldPage) = 0;
};

/// A tab strip and the pages behind it, whose windows are its siblings. Only the current page is shown and enabled.
class CTabbedControl final : public win::Window {
public:
    using Pages = std::vector<std::unique_ptr<IApplicationView>>;

    explicit CTabbedControl(ITabChangedHandler& handler) : m_handler(handler) {}

    /// `style` takes the TCS_ flags that put the tabs on another side than the top.
    void Create(HWND parent, DWORD style = 0);
    void AddPage(const std::wstring& label, std::unique_ptr<IApplicationView> page);
    void SelectPage(int index);

    const Pages& AllPages() const { return m_pages; }
    IApplicationView* CurrentPage() const { return m_current; }

private:
    LRESULT OnMessage(const win::Message& message) override;
    win::Reply OnReflected(const win::Message& message) override;

    RECT DisplayRectangle() const;
    void PlaceCurrentPage() const;

    ITabChangedHandler& m_handler;
    Pages m_pages;
    IApplicationView* m_current = nullptr;
    win::UniqueFont m_font;
};
