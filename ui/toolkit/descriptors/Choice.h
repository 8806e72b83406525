#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace xml {
class Node;
}

/// One entry of a combo box or an option group: what the user reads, and the value that it stands for.
class CChoice {
public:
    explicit CChoice(bool empty = true) : m_empty(empty) {}
    CChoice(std::wstring caption, std::wstring tag, int number = 0);

    const std::wstring& GetCaption() const { return m_caption; }
    const std::wstring& GetTag() const { return m_tag; }
    int GetNumber() const { return m_number; }
    /// True for the placeholder that a collection gives when it has no choice to give.
    bool IsEmpty() const { return m_empty; }

private:
    int m_number = 0;
    std::wstring m_caption;
    std::wstring m_tag;
    bool m_empty = false;
};

/// An ordered list of choices, of which one may be selected.
class CChoiceCollection {
public:
    static constexpr int kNoSelection = -1;

    /// The "Choice" elements at any depth below the element.
    static CChoiceCollection Read(const xml::Node& element);

    int GetCount() const { return static_cast<int>(m_choices.size()); }
    /// The placeholder for an index that has no choice.
    const CChoice& GetAt(int index) const;
    const CChoice& GetSelected() const { return GetAt(m_selectedIndex); }
    int GetSelectedIndex() const { return m_selectedIndex; }
    auto begin() const { return m_choices.begin(); }
    auto end() const { return m_choices.end(); }

    /// Returns the index of the new choice.
    int AddChoice(CChoice choice);
    /// Selects the first choice with the tag, or nothing, and returns the selected index.
    int SelectByTag(std::wstring_view tag);
    void Clear() { m_choices.clear(); }

    /// Equal collections offer the same captions and tags in the same order, whatever is selected.
    bool operator==(const CChoiceCollection& other) const;

private:
    std::vector<CChoice> m_choices;
    CChoice m_placeholder;
    int m_selectedIndex = kNoSelection;
};
