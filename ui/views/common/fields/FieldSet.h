#pragma once

#include "ui/views/common/fields/Field.h"

/// The fields of one page, in the order in which they were added.
class CFieldSet {
public:
    /// `onEdited` runs after every edit of any field, when the markers are up to date.
    CFieldSet(CPageView& view, std::function<void()> onEdited) : m_view(view), m_onEdited(std::move(onEdited)) {}

    CPageView& View() const { return m_view; }

    /// Creates a field with its controls on a line of a panel: `Add<CNumberField>(row, line, EntryMode::Integer)`.
    template <std::derived_from<CField> Field, class... Arguments>
    Field& Add(const FieldRow& row, const win::Box& line, Arguments&&... arguments)
    {
        return static_cast<Field&>(
            Adopt(std::make_unique<Field>(m_view, row, line, std::forward<Arguments>(arguments)...)));
    }

    /// Throws when no field stands for the parameter.
    CField& Of(Param::Id parameter) const;
    std::span<const std::unique_ptr<CField>> All() const { return m_fields; }
    bool AreValid() const;
    /// From now on what the user has finished entering, and each change that it brought to other fields, goes into the
    /// parameter set at once, before the handler of the set runs.
    void SetEachEntry() { m_setEachEntry = true; }
    void Unmark() const;

    /// Whether the user has changed any field that travels with this parameter.
    bool HasChanges(Param::Id record) const;
    /// Sets the changed fields that travel with this parameter, and answers those that the DTM has taken.
    std::vector<CField*> SetRecord(Param::Id record) const;

private:
    /// The edited field, and every field marked as changed: the changes that its handler made to others go in, and the
    /// set's edits go in again as they stand.
    void SetEntries(CField& edited) const;
    CField& Adopt(std::unique_ptr<CField> field);

    CPageView& m_view;
    std::function<void()> m_onEdited;
    bool m_setEachEntry = false;
    std::vector<std::unique_ptr<CField>> m_fields;
};
