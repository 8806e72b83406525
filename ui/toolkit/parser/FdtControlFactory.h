#pragma once

#include "ui/toolkit/controls/base/IFdtControl.h"

#include <memory>

class IUIController;

/// Makes the controls whose element the toolkit does not know.
class ICustomControlFactory {
public:
    virtual ~ICustomControlFactory() = default;

    /// Null for an element that it does not know either.
    virtual std::unique_ptr<IFdtControl> CreateControl(const xml::Node& element, IApplicationView& view,
                                                       IUIController* controller) = 0;
};

/// Turns an element of a layout description into a control, with its windows in the view.
class CFdtControlFactory {
public:
    /// Null for a node that describes no control, and for a picture that does not load. An attribute that cannot be
    /// read throws, and leaves no window behind.
    static std::unique_ptr<IFdtControl> CreateControl(const xml::Node& node, IApplicationView& view,
                                                      IUIController* controller, ICustomControlFactory* customFactory);
};
