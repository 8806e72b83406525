#include "dtm/fdt/documents/OutgoingDocuments.h"

#include "dtm/foundation/errors/Catch.h"

#include <algorithm>

namespace {

/// What the frame gets of a document that the frame's schemas refuse however it is adapted.
enum class WhenInvalid { Sent, Withheld };

struct OutgoingRow {
    OutgoingDocument kind;
    WhenInvalid invalid;
};

constexpr OutgoingRow kDocuments[] = {
    {OutgoingDocument::Information, WhenInvalid::Sent},
    {OutgoingDocument::Parameters, WhenInvalid::Sent},
    {OutgoingDocument::Functions, WhenInvalid::Withheld},
    {OutgoingDocument::SupportedProtocols, WhenInvalid::Sent},
};

WhenInvalid WhenInvalidOf(OutgoingDocument kind)
{
    return std::ranges::find(kDocuments, kind, &OutgoingRow::kind)->invalid;
}

} // namespace

void COutgoingDocuments::Prepare(OutgoingDocument kind, const CLocation& location, std::wstring& document,
                                 const Adaptation& adapt, std::wstring_view logger)
{
    // The first check fails for every frame of an older FDT version, and is not worth a record.
    if (adapt) {
        if (!FailureOf({}, document).IsSet()) {
            return;
        }
        adapt(document);
    }
    if (const CBaseException failure = FailureOf(location.Text(), document); failure.IsSet()) {
        Report(kind, failure, logger);
        if (WhenInvalidOf(kind) == WhenInvalid::Withheld) {
            document.clear();
        }
    }
}

CBaseException COutgoingDocuments::FailureOf(std::wstring_view where, const std::wstring& document) const
{
    try {
        m_loader.Validate(where, document);
        return {};
    } catch (const CBaseException& failure) {
        return failure;
    }
}

void COutgoingDocuments::Report(OutgoingDocument kind, const CBaseException& failure, std::wstring_view logger)
{
    const CAutoLock lock(m_lock);
    if (m_reported.insert(kind).second) {
        LogException(failure, logger);
    }
}
