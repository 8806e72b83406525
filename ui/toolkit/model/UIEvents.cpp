#include "ui/toolkit/model/UIEvents.h"

void CUIEventBase::Reject(std::wstring message)
{
    m_failed = true;
    m_message = std::move(message);
}

bool CActionEvent::Accept(IUIEventCallback& callback)
{
    return callback.OnAction(*this);
}

bool CStatusAreaEvent::Accept(IUIEventCallback& callback)
{
    return callback.OnStatusArea(*this);
}

bool CViewRequestEvent::Accept(IUIEventCallback& callback)
{
    return callback.OnViewRequest(*this);
}

bool CViewActivatedEvent::Accept(IUIEventCallback& callback)
{
    return callback.OnViewActivated(*this);
}

CViewChangingEvent::CViewChangingEvent(int currentViewId, int requestedViewId)
    : CUIEventBase(UIEventType::ViewChanging), m_currentViewId(currentViewId), m_requestedViewId(requestedViewId)
{
}

bool CViewChangingEvent::Accept(IUIEventCallback& callback)
{
    return callback.OnViewChanging(*this);
}

CSetEvent::CSetEvent(UIEventType type, EventSource source)
    : CViewEvent(type, source.viewId), m_source(std::move(source))
{
}

CTextDataSetEvent::CTextDataSetEvent(EventSource source, std::wstring newText, bool valid)
    : CSetEvent(UIEventType::TextDataSet, std::move(source)), m_newText(std::move(newText)), m_valid(valid)
{
}

bool CTextDataSetEvent::Accept(IUIEventCallback& callback)
{
    return callback.OnTextDataSet(*this);
}

CComboBoxSetEvent::CComboBoxSetEvent(EventSource source, CChoice choice, int chosenIndex)
    : CSetEvent(UIEventType::ComboBoxSet, std::move(source)), m_choice(std::move(choice)), m_chosenIndex(chosenIndex)
{
}

bool CComboBoxSetEvent::Accept(IUIEventCallback& callback)
{
    return callback.OnComboBoxSet(*this);
}

COptionSetEvent::COptionSetEvent(EventSource source, CChoice choice)
    : CSetEvent(UIEventType::OptionSet, std::move(source)), m_choice(std::move(choice))
{
}

bool COptionSetEvent::Accept(IUIEventCallback& callback)
{
    return callback.OnOptionSet(*this);
}

CBitEnumSetEvent::CBitEnumSetEvent(EventSource source, uint32_t newValue, bool valid)
    : CSetEvent(UIEventType::BitEnumSet, std::move(source)), m_newValue(newValue), m_valid(valid)
{
}

bool CBitEnumSetEvent::Accept(IUIEventCallback& callback)
{
    return callback.OnBitEnumSet(*this);
}
