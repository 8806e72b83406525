#pragma once

#include "dtm/foundation/errors/Location.h"
#include "dtm/ports/IPersistence.h"
#include "platform/xml/Node.h"

#include <memory>

/// How a device is addressed on its parent's bus: the BusInformation element of a parameter document.
/// Each protocol has a class of its own. A new object counts as modified.
class CBusInformation : public IPersistence {
public:
    void ReadFromXML(std::wstring_view xml) override;
    std::wstring WriteToXML() const override { return BuildXML(); }
    bool IsModified() const override { return m_modified; }
    void ResetModified() override { m_modified = false; }

    /// Reads a parameter document or a text of BuildXML. One without bus information empties the object; one that is
    /// malformed throws and changes nothing.
    virtual void Parse(std::wstring_view document) = 0;
    virtual std::wstring BuildXML() const = 0;
    /// Whether both describe the same address. What cannot be compared is logged and is not equal.
    virtual bool IsEqual(const CBusInformation& other) const = 0;
    virtual std::unique_ptr<CBusInformation> Clone() const = 0;
    /// The element of BuildXML, for another document.
    virtual xml::Node GetNode() const = 0;

protected:
    /// What the frame allows to be done with the address. It is only passed through.
    struct AccessRights {
        std::wstring read;
        std::wstring write;

        bool operator==(const AccessRights&) const = default;
    };

    void SetModified() { m_modified = true; }

    /// GetNode, which each protocol's log knows by a name of its own.
    xml::Node CloneElement(const CLocation& location) const;
    static xml::Node LoadDocument(std::wstring_view text);
    static AccessRights ReadAccessRights(const xml::Node& address);
    /// A BusInformation element around one address element.
    static std::wstring BuildAddressXML(std::wstring_view name, xml::AttributeList attributes,
                                        const AccessRights& rights);

private:
    bool m_modified = true;
};
