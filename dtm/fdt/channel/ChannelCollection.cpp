#include "dtm/fdt/channel/ChannelCollection.h"

#include "platform/com/Variant.h"

std::vector<com::Ptr<IFdtChannel>> ChannelsOf(IFdtChannelCollection& collection)
{
    long count = 0;
    com::Check(collection.get_Count(&count));
    std::vector<com::Ptr<IFdtChannel>> channels;
    for (long index = 1; index <= count; ++index) {
        VARIANT key = com::Variant(index).Detach();
        com::Ptr<IUnknown> item;
        com::Check(collection.get_Item(&key, item.Put()));
        if (auto channel = item.TryAs<IFdtChannel>()) {
            channels.push_back(std::move(channel));
        }
    }
    return channels;
}
