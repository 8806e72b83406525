#include "dtm/foundation/text/TextPool.h"

#include "platform/thread/Locks.h"

#include <set>

const std::wstring& PooledText(std::wstring_view text)
{
    static Threading::CCriticalSection lock;
    // The nodes of a set stay where they are, so the references that it hands out hold.
    static std::set<std::wstring, std::less<>> texts;

    const CAutoLock guard(lock);
    const auto found = texts.find(text);
    return found != texts.end() ? *found : *texts.emplace(text).first;
}
