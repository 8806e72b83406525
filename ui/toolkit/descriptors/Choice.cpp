#include "ui/toolkit/descriptors/Choice.h"

#include "platform/xml/Node.h"

#include <algorithm>
#include <utility>

CChoice::CChoice(std::wstring caption, std::wstring tag, int number)
    : m_number(number), m_caption(std::move(caption)), m_tag(std::move(tag))
{
}

CChoiceCollection CChoiceCollection::Read(const xml::Node& element)
{
    CChoiceCollection choices;
    for (const xml::Node& choice : element.SelectAll(L".//Choice")) {
        choices.AddChoice(CChoice(choice.Attribute(L"caption"), choice.Attribute(L"tag")));
    }
    return choices;
}

const CChoice& CChoiceCollection::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_choices[static_cast<size_t>(index)] : m_placeholder;
}

int CChoiceCollection::AddChoice(CChoice choice)
{
    m_choices.push_back(std::move(choice));
    return GetCount() - 1;
}

int CChoiceCollection::SelectByTag(std::wstring_view tag)
{
    const auto found = std::ranges::find(m_choices, tag, &CChoice::GetTag);
    m_selectedIndex = found == m_choices.end() ? kNoSelection : static_cast<int>(found - m_choices.begin());
    return m_selectedIndex;
}

bool CChoiceCollection::operator==(const CChoiceCollection& other) const
{
    return std::ranges::equal(m_choices, other.m_choices, [](const CChoice& a, const CChoice& b) {
        return a.GetTag() == b.GetTag() && a.GetCaption() == b.GetCaption();
    });
}
