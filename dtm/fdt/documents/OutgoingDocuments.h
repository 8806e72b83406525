#pragma once

#include "dtm/foundation/errors/BaseException.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "platform/thread/Locks.h"

#include <functional>
#include <set>
#include <string>

/// The documents that the DTM hands the frame again and again, and that the frame's schemas check.
enum class OutgoingDocument { Information, Parameters, Functions, SupportedProtocols };

/// Checks what the DTM hands the frame against the frame's schemas. A frame asks for the same documents at every turn,
/// so a document that fails is logged the first time only, for each kind; the frame and the engineer are not told, for
/// the frame still gets what the kind allows: the document as it is, or nothing.
class COutgoingDocuments {
public:
    /// Edits a document that failed, as for an older FDT version of the frame, before it is checked once more.
    using Adaptation = std::function<void(std::wstring&)>;

    explicit COutgoingDocuments(CXMLLoader& loader = GetXMLLoader()) : m_loader(loader) {}

    /// Leaves the document as the frame is to get it: as it is when it validates, else adapted, and checked once more
    /// at `location`; emptied when even that fails and the kind is withheld then. Without an adaptation the first check
    /// is the last. `logger` names the DTM in the log.
    void Prepare(OutgoingDocument kind, const CLocation& location, std::wstring& document, const Adaptation& adapt,
                 std::wstring_view logger);

private:
    /// One that is not set when the document validates.
    CBaseException FailureOf(std::wstring_view where, const std::wstring& document) const;
    /// Logs the failure of the first document of its kind.
    void Report(OutgoingDocument kind, const CBaseException& failure, std::wstring_view logger);

    CXMLLoader& m_loader;
    Threading::CCriticalSection m_lock;
    std::set<OutgoingDocument> m_reported;
};
