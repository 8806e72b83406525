/*
 * Turns the typed Add calls of a menu builder into MenuItem records and hands them to the virtual
 * AddMenuItem, which decides where they are kept. Fields that a call does not name keep the
 * defaults of MenuItem, so a kind carries only what it needs. The column and divider calls also
 * change the current view itself, so they need one to exist.
 */
#include "dtm/DeviceModel/menu/IMenuBuilder.h"

void IMenuBuilder::AddParameterControl(ParameterId id, const ControlOptions& options)
{
    // A mask of 0 stands for the whole parameter; any other value makes a bit enumeration show a
    // single bit.
    AddParameterControlEx(id, 0, options);
}

void IMenuBuilder::AddParameterControlEx(ParameterId id, std::uint32_t bitMask, const ControlOptions& options)
{
    AddMenuItem({.kind = MenuItemKind::Parameter, .parameterId = id, .options = options, .bitMask = bitMask});
}

void IMenuBuilder::AddParameterControlWithoutElement(ParameterId id, const ControlOptions& options)
{
    AddMenuItem({.kind = MenuItemKind::ParameterWithoutElement, .parameterId = id, .options = options});
}

void IMenuBuilder::AddReferencedParameterControl(ParameterId id, std::vector<IndexEntry> path,
                                                 const ControlOptions& options)
{
    AddMenuItem({.kind = MenuItemKind::ReferencedParameter,
                 .parameterId = id,
                 .options = options,
                 .indexPath = std::move(path)});
}

void IMenuBuilder::AddFloatBarControl(ParameterId id, bool horizontalBar, const ControlOptions& options)
{
    AddMenuItem(
        {.kind = MenuItemKind::FloatBar, .parameterId = id, .options = options, .horizontalBar = horizontalBar});
}

void IMenuBuilder::AddMethodControl(std::wstring methodName, bool visible)
{
    AddMenuItem({.kind = MenuItemKind::Method, .text = std::move(methodName), .options = {.visible = visible}});
}

void IMenuBuilder::AddCaptionControl(std::wstring text, bool visible)
{
    // Id 0 marks a caption that belongs to no parameter, so the menu builder does not enter it in
    // its index by id.
    AddCaptionControl(0, std::move(text), visible);
}

void IMenuBuilder::AddCaptionControl(ParameterId id, std::wstring text, bool visible)
{
    AddMenuItem(
        {.kind = MenuItemKind::Caption, .parameterId = id, .text = std::move(text), .options = {.visible = visible}});
}

void IMenuBuilder::AddStaticTextControl(std::wstring text, bool visible)
{
    AddMenuItem({.kind = MenuItemKind::StaticText, .text = std::move(text), .options = {.visible = visible}});
}

void IMenuBuilder::AddImageControl(std::wstring imagePath)
{
    AddMenuItem({.kind = MenuItemKind::Image, .text = std::move(imagePath)});
}

void IMenuBuilder::AddCustomDialogControl(std::uint32_t dialogNumber)
{
    // The dialog number travels in parameterId, so a number other than 0 shares the id index with
    // the parameters.
    AddMenuItem({.kind = MenuItemKind::CustomDialog, .parameterId = dialogNumber});
}

void IMenuBuilder::AddColumnBreak()
{
    AddMenuItem({.kind = MenuItemKind::ColumnBreak});
    // The layout belongs to the view and not to the break, so it changes even where the view takes
    // no items, as a tab container does.
    CurrentView().SetLayout(MenuLayout::DoubleColumn);
}

void IMenuBuilder::AddRowBreak()
{
    AddMenuItem({.kind = MenuItemKind::RowBreak});
    CurrentView().SetLayout(MenuLayout::DoubleColumn);
}

void IMenuBuilder::SetVerticalDivider(bool divider)
{
    CurrentView().SetVerticalDivider(divider);
    CurrentView().SetLayout(MenuLayout::DoubleColumn);
}
