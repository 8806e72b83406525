#pragma once

#include "dtm/DeviceModel/common/CommonServices.h"
#include "dtm/DeviceModel/memory/Parameters.h"
#include "dtm/DeviceModel/memory/VirtualMemory.h"
#include "dtm/DeviceModel/methods/IMethod.h"
#include "dtm/DeviceModel/parameters/ParameterFactory.h"
#include "dtm/foundation/errors/BaseException.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "platform/system/Paths.h"
#include "platform/text/Encoding.h"
#include "platform/text/Hex.h"
#include "tests/dtm/support/FakePorts.h"
#include "tests/dtm/support/ImagesForTests.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using Calls = CallLog::Calls;
using Ids = std::vector<ParameterId>;

/// Common services whose log keeps its records as "Error(text, details)".
class RecordingServices : public ICommonServices, private IDeviceModelLogger {
public:
    IDeviceModelLogger& GetLogger() override { return *this; }
    INameLookup& GetLookup() override { return lookup; }

    CallLog log;
    CLookupService lookup;

private:
    void Log(ModelLogLevel level, const std::wstring& text, const std::wstring& details) override
    {
        constexpr const wchar_t* kLevels[] = {L"Error", L"Warning", L"Info", L"Trace"};
        log.Record(kLevels[static_cast<int>(level)], {text, details});
    }
};

/// A method that records its calls as "name(argument)", "Cancel()" and "Response(text)".
class RecordingMethod : public IMethod {
public:
    RecordingMethod(CallLog& calls, std::wstring name) : m_calls(calls), m_name(std::move(name)) {}

    void Run(const std::wstring& argument) override { m_calls.Record(m_name, {argument}); }
    void Cancel() override { m_calls.Record(L"Cancel"); }
    bool SetResponse(const std::wstring& response) override
    {
        m_calls.Record(L"Response", {response});
        return false;
    }
    bool IsBusy() const override { return true; }
    bool IsAvailable() const override { return true; }
    std::wstring GetLabelKey() const override { return m_name; }
    std::wstring GetTooltipKey() const override { return {}; }
    std::optional<std::wstring> GetIconKey() const override { return {}; }
    std::optional<std::wstring> GetButtonTextKey() const override { return {}; }

private:
    CallLog& m_calls;
    std::wstring m_name;
};

/// Keeps what the online set's owner keeps of the device: whether a value is known, and when it came. One that the DTM
/// forgot is known again once the device has sent it.
class DeviceKnowledge : private IDeviceValueIntake {
public:
    explicit DeviceKnowledge(CVirtualMemory& set) : m_set(set) { TakeOver(); }
    ~DeviceKnowledge() override { ImagesOf(m_set).DivertDeviceValues(nullptr); }
    DeviceKnowledge(const DeviceKnowledge&) = delete;
    DeviceKnowledge& operator=(const DeviceKnowledge&) = delete;

    /// The set hands its device values here again, in place of an owner that took them since.
    void TakeOver() { ImagesOf(m_set).DivertDeviceValues(this); }
    /// The device's value of the parameter came at that time.
    void Learnt(ParameterId id, std::chrono::sys_seconds when) { m_learnt.insert_or_assign(id, when); }

private:
    void Take(ParameterId id, ByteView bytes) override
    {
        // After the value is in: the set reacts to a value that it did not know even where it has not changed.
        ImagesOf(m_set).StoreParameterValue(id, bytes);
        m_forgotten.erase(id);
        Learnt(id, CParameterBase::Now());
    }
    bool Knows(ParameterId id) const override { return !m_forgotten.contains(id); }
    std::optional<std::chrono::sys_seconds> LearntAt(ParameterId id) const override
    {
        const auto learnt = m_learnt.find(id);
        return learnt == m_learnt.end() ? std::nullopt : std::optional(learnt->second);
    }
    void Forget(ParameterId id) override { m_forgotten.insert(id); }

    CVirtualMemory& m_set;
    std::set<ParameterId> m_forgotten;
    std::map<ParameterId, std::chrono::sys_seconds> m_learnt;
};

/// One selected parameter set without a shadow, whose device values are known until forgotten, the control "ui"
/// listening to it, and the English texts.
class ModelTest : public testing::Test {
protected:
    ModelTest()
    {
        GetLanguageSupport().SetLanguageFromFile(CombinePath(GetModuleDirectory(nullptr), L"XML\\Language.xml"),
                                                 L"1033");
        memory.SetUIManager(&ui);
        memory.RegisterControl(L"ui");
        sets.AddMemory(memory, kOnlineMemory);
    }

    CNumericParameter& Number(ParameterId id, ValueType type, const std::wstring& value = L"0")
    {
        CNumericParameter& parameter = *factory.CreateNumericParameter(id, L"P" + std::to_wstring(id), type);
        EXPECT_EQ(Enter(parameter, value), kAccepted);
        return parameter;
    }

    /// The message with which the text is refused.
    static std::wstring Enter(IDisplayable& parameter, const std::wstring& text)
    {
        std::wstring message;
        return parameter.SetFromEngineeringValue(text, message) ? kAccepted : message;
    }

    std::wstring ValueOf(ParameterId id) const { return memory.GetPrimitiveParameter(id).GetEngineeringValue(); }
    static std::wstring BytesIn(const ITransmittable& parameter) { return text::ToHex(parameter.GetValueBytes()); }
    void Receive(ParameterId id, std::wstring_view hex) { memory.SetParameterValue(id, *text::FromHex(hex)); }

    /// The text of what the work throws.
    static std::wstring FailureOf(const std::function<void()>& work)
    {
        try {
            work();
            return L"no failure";
        } catch (const CBaseException& error) {
            return error.GetDetails().empty() ? error.GetMessageText() : error.GetDetails();
        } catch (const std::exception& error) {
            return text::FromAnsi(error.what());
        }
    }

    static constexpr const wchar_t* kAccepted = L"accepted";

    CallLog calls;
    FakeUIManager ui{calls};
    RecordingServices services;
    CParameters sets;
    CVirtualMemory memory{nullptr, services, L"OnlineParameters", true};
    CParameterFactory factory{memory, &services};
    DeviceKnowledge knowledge{memory};
};
