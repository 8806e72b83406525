#pragma once

#include "platform/xml/Document.h"

#include <string>
#include <utility>
#include <vector>

/// Declares on a document the prefixes with which it will be queried.
/// The FDT prefixes, and those of the document itself, work with any manager.
class INamespaceManager {
public:
    virtual ~INamespaceManager() = default;
    virtual void Apply(const xml::Document& document) const = 0;
    virtual void AddNamespace(std::wstring_view prefix, std::wstring_view uri) = 0;
};

/// Declares nothing.
class CNullNamespaceManager final : public INamespaceManager {
public:
    void Apply(const xml::Document&) const override {}
    void AddNamespace(std::wstring_view, std::wstring_view) override {}
};

/// Declares what it is given: CNamespaceManager{{L"dtmPara", L"x-schema:DTMParameterSchema.xml"}}.
class CNamespaceManager final : public INamespaceManager {
public:
    CNamespaceManager() = default;
    CNamespaceManager(std::initializer_list<xml::Namespace> namespaces);

    void Apply(const xml::Document& document) const override;
    void AddNamespace(std::wstring_view prefix, std::wstring_view uri) override;

private:
    std::vector<std::pair<std::wstring, std::wstring>> m_declarations;
};

/// Declares fdt, dtmInfo, appId, func and ops, and cannot be added to.
class CFdtCommonNamespaceManager final : public INamespaceManager {
public:
    void Apply(const xml::Document& document) const override;
    void AddNamespace(std::wstring_view, std::wstring_view) override {}
};

const INamespaceManager& GetNullNamespaceManager();
const INamespaceManager& GetFdtNamespaceManager();
