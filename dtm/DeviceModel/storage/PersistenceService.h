#pragma once

#include "dtm/ports/IPersistence.h"

#include <map>
#include <optional>
#include <string>

class COfflineSetOwner;
class COnlineSetOwner;
class CParameters;
class ICommonServices;
class IDTMNotification;

namespace xml {
class Document;
}

/// A value of a product's own that is stored together with the parameter sets.
class IAdditionalData {
public:
    virtual ~IAdditionalData() = default;

    virtual void FromString(const std::wstring& text) = 0;
    virtual std::wstring ToString() const = 0;
};

/// The device model's item in the stored data set: the committed image of the offline set, as it lies in memory, and
/// the online set as its owner stores it. It shows its failures in the frame, and never throws.
class CPersistenceService final : public IPersistence {
public:
    CPersistenceService(ICommonServices& services, CParameters& parameters, COfflineSetOwner& offlineSet,
                        COnlineSetOwner& online, IDTMNotification& dtm);

    IPersistence& GetPersistence() { return *this; }

    /// The item is not owned. Its name must be fit for an XML element, and keeps the first item that it is given.
    void AddAdditionalData(IAdditionalData& item, const std::wstring& name) { m_additional.emplace(name, &item); }
    /// Null for an unknown name.
    IAdditionalData* GetAdditionalData(const std::wstring& name) const;

    /// An image that is shorter than its set leaves the rest of the set as it is. An item that cannot be read, such as
    /// one of another version, is reported, and kept for WriteToXML.
    void ReadFromXML(std::wstring_view xml) override;
    /// The empty text after a failure. After an item that could not be read, that item as it was, until a value that
    /// the project holds for the user changes: one of the offline set or of the additional data. A value read from the
    /// device into the online set does not end it, nor anything but DropUnreadText.
    std::wstring WriteToXML() const override;
    /// As of the last read or write.
    bool KeepsUnreadText() const override;
    /// Ends the keeping of an item that could not be read: the owner of the offline set says when.
    void DropUnreadText() override;
    /// Whether applied edits have changed the offline set.
    bool IsModified() const override;
    void ResetModified() override;

private:
    /// The text of each additional-data item, by its name.
    using AdditionalTexts = std::map<std::wstring, std::wstring>;
    /// A stored item that was not read, and the texts of the additional data when it was. Whether the offline set has
    /// changed since is for its owner to say: the set that the DTM holds in place of the item counts as stored with
    /// it. The additional data has no owner and no mark of a change, so its texts are kept to tell one.
    struct Refused {
        std::wstring stored;
        AdditionalTexts additional;
    };

    std::wstring Written(const AdditionalTexts& additional) const;
    void KeepRefused(std::wstring_view xml) noexcept;
    void ReadImages(const xml::Document& document);
    void ReadAdditionalData(const xml::Document& document) const;
    AdditionalTexts AdditionalData() const;
    void ReportFailure(const wchar_t* messageKey, const wchar_t* logText) const;

    ICommonServices& m_services;
    CParameters& m_parameters;
    COfflineSetOwner& m_offlineSet;
    COnlineSetOwner& m_online;
    IDTMNotification& m_dtm;
    std::map<std::wstring, IAdditionalData*> m_additional;
    /// Under the parameters' lock, since a publish may run on another thread than a load.
    mutable std::optional<Refused> m_refused;
};
