#pragma once

#include <map>

/// Which image of an image list stands for which key.
class CIconMapping {
public:
    void Add(int key, int index) { m_indexes[key] = index; }
    void Clear() { m_indexes.clear(); }

    /// The first image stands for every key that has none of its own.
    int LookupMapValue(int key) const
    {
        const auto found = m_indexes.find(key);
        return found == m_indexes.end() ? 0 : found->second;
    }

private:
    std::map<int, int> m_indexes;
};
