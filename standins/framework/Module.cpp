// Stands in for the DTM framework's satellite server and for the type libraries that a frame would bring.

#include "standins/framework/ChannelDictionary.h"
#include "standins/framework/GuestRegistration.h"

#include "platform/com/Server.h"

namespace {

constexpr int kTypeLibraryCount = 4;
constexpr wchar_t kDictionaryDescription[] = L"CChannelDictionary Class (Kestrovane stand-in)";

/// A server that registers only what nobody else has.
class CStandInServer : public com::Server {
public:
    CStandInServer()
        : Server(L"HelmsgateSatellite_01",
                 {{{CLSID_ChannelDictionary, kDictionaryDescription}, com::Construct<CChannelDictionary>}})
    {
    }

    void Register() const override
    {
        RegisterGuestClass(CLSID_ChannelDictionary, kDictionaryDescription);
        for (int resource = 1; resource <= kTypeLibraryCount; ++resource) {
            CGuestTypeLibrary(resource).Register();
        }
    }

    void Unregister() const override
    {
        UnregisterGuestClass(CLSID_ChannelDictionary, kDictionaryDescription);
        for (int resource = 1; resource <= kTypeLibraryCount; ++resource) {
            CGuestTypeLibrary(resource).Unregister();
        }
    }
};

} // namespace

const com::Server& com::ThisServer()
{
    static const CStandInServer server;
    return server;
}
