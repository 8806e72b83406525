#include "dtm/foundation/text/TextPool.h"

#include "platform/thread/Locks.h"

#include <set>

namespace {

struct Pool {
    Threading::CCriticalSection lock;
    // The nodes of a set stay where they are, so the references that it hands out hold.
    std::set<std::wstring, std::less<>> texts;
};

Pool& GetPool()
{
    static Pool pool;
    return pool;
}

} // namespace

const std::wstring& PooledText(std::wstring_view text)
{
    auto& [lock, texts] = GetPool();
    const CAutoLock guard(lock);
    const auto found = texts.find(text);
    return found != texts.end() ? *found : *texts.emplace(text).first;
}

std::size_t CountPooledTexts()
{
    auto& [lock, texts] = GetPool();
    const CAutoLock guard(lock);
    return texts.size();
}
