#pragma once

#include "rig/engineer/Settler.h"
#include "tests/system/support/SystemTest.h"

#include <gmock/gmock.h>

using rig::Ask;
using rig::Hex;
using rig::Outcome;
using rig::Reply;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

/// The system's fixture, with short words for what the tests of the DTM do most.
class CoreTest : public SystemTest {
protected:
    /// Waits until the DTM has worked off its queue and delivered its notifications.
    static void Settle(const rig::Device& device) { rig::Settler(device).Settle(); }

    static bool Read(const rig::Device& device, std::wstring_view id)
    {
        return device.Session(ViewType::Online, SessionCommand::Read, id);
    }

    /// The frame's calls of these methods, in their order.
    std::vector<std::string> CallsOf(std::initializer_list<std::string_view> methods) const
    {
        std::vector<std::string> calls = frame->Calls().Texts();
        std::erase_if(calls, [&](const std::string& call) {
            return std::ranges::none_of(methods, [&](std::string_view method) { return rig::Matches(call, method); });
        });
        return calls;
    }

    static HRESULT ResultOf(const std::function<void()>& call) { return com::Guard(call); }

    /// The module configuration, as the frame reads it.
    static xml::Document Modules(const rig::Device& device)
    {
        return xml::Document::Parse(Ask(device.Dtm(), &IOrbanyteProfibusDPV0Access::GetModuleConfiguration));
    }

    /// The frame plugs the module into the slot; whether the DTM took it.
    static bool SelectModule(const rig::Device& device, int module)
    {
        const xml::Document modules = Modules(device);
        modules.SetValueAt(L"//Slot/@selModuleID", module);
        return Ask(device.Dtm(), &IOrbanyteProfibusDPV0Access::SetModuleConfiguration, modules.Xml());
    }
};
