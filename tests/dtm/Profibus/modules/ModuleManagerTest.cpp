/*
 * Checks how a module manager writes its slots and modules as XML and takes selections back from
 * such a document. The fixture fills the manager with two slots and two modules and also plays the
 * channel manager that it asks about protection. Writing is checked by flattening the parsed
 * document into one line of text. Reading is checked through the selected module of a slot, which
 * has to stay as it was whenever a document is refused or malformed.
 */
#include "dtm/Profibus/modules/IChannelProtection.h"
#include "dtm/Profibus/modules/ProfibusModuleManager.h"
#include "dtm/foundation/errors/BaseException.h"
#include "platform/xml/Document.h"

#include <gtest/gtest.h>

namespace {

/// The tree as "Name(attribute=value ...)[children]".
std::wstring Describe(const xml::Node& element)
{
    std::wstring text = element.Name() + L'(';
    for (const xml::Node& attribute : element.Attributes()) {
        // The blank goes only between attributes: right after the opening bracket the text still
        // ends with it, so nothing is put before the first one.
        text += (text.ends_with(L'(') ? L"" : L" ") + attribute.Name() + L'=' + attribute.GetValue();
    }
    text += L")[";
    for (const xml::Node& child : element.Elements()) {
        text += Describe(child);
    }
    return text + L']';
}

class ModuleManagerTest : public testing::Test, public IChannelProtection {
protected:
    ModuleManagerTest()
    {
        manager.SetChannelManager(this);
        // The slots and the modules are added in descending order, so that ascending output cannot
        // come from the order of insertion. Slot 2 offers no module at all, slot 1 offers 4 and
        // the empty module -1.
        manager.AddSlot(2, {}, L"Spare", -1);
        manager.AddSlot(1, {4, -1}, L"Main", 4);
        manager.AddModule(L"In & out", 4, L" 0x13,0x23");
        manager.AddModule(L"<Empty>", -1, L"0x00");
    }

    // The manager asks through this override, so a test can change the answer at any time by
    // setting the flag.
    bool IsAnyChannelProtected() override { return assigned; }
    ModuleId Selected(SlotId slot) { return manager.GetSlot(slot)->selectedModuleId; }

    bool assigned = false;
    CProfibusModuleManager manager;
};

TEST_F(ModuleManagerTest, WritesTheFirstRecordOfEachIdInAscendingOrder)
{
    // Both ids are already taken. The later records must change neither the contents nor the
    // counts, which stay at 2.
    manager.AddSlot(1, {}, L"Again", 9);
    manager.AddModule(L"Again", 4, L"0x00");

    EXPECT_EQ(Describe(xml::Document::Parse(manager.GetModuleConfigurationXml()).Root()),
              L"DPV0Configuration()["
              L"SlotList(listCount=2)["
              L"Slot(slotID=1 slotName=Main selModuleID=4 isProtected=0)["
              L"PossibleModule(moduleID=4)[]PossibleModule(moduleID=-1)[]]"
              L"Slot(slotID=2 slotName=Spare selModuleID=-1 isProtected=0)[]]"
              L"ModuleList(listCount=2)["
              L"Module(moduleID=-1 moduleName=<Empty> moduleConfig=0x00)[]"
              L"Module(moduleID=4 moduleName=In & out moduleConfig= 0x13,0x23)[]]]");
}

TEST_F(ModuleManagerTest, ReadsOnlyTheSelectionsOfKnownSlots)
{
    const std::wstring original = manager.GetModuleConfigurationXml();

    // The unknown slot 7 is skipped without making the call fail. Slot 1 occurs twice and the last
    // selection holds.
    EXPECT_TRUE(manager.SetModuleConfigurationXml(L"<a><Slot slotID='7' selModuleID='1'/>"
                                                  L"<Slot slotID='1' selModuleID='4'/>"
                                                  L"<Slot slotID='1' selModuleID='-1' slotName='New'/></a>"));
    EXPECT_EQ(manager.GetSlot(7), nullptr);
    EXPECT_EQ(Selected(1), -1);
    EXPECT_EQ(Selected(2), -1);

    EXPECT_TRUE(manager.SetModuleConfigurationXml(original));
    // Equal documents also show that the slotName in the input was not taken over.
    EXPECT_EQ(manager.GetModuleConfigurationXml(), original);
}

TEST_F(ModuleManagerTest, RefusesAModuleThatTheSlotDoesNotOffer)
{
    // A module that no slot offers, one that only another slot offers, and one after a selection that fits.
    for (const std::wstring_view refused :
         {L"<Slot slotID='1' selModuleID='99'/>", L"<Slot slotID='1' selModuleID='0'/>",
          L"<Slot slotID='2' selModuleID='4'/>",
          L"<a><Slot slotID='1' selModuleID='-1'/><Slot slotID='2' selModuleID='4'/></a>"}) {
        EXPECT_FALSE(manager.SetModuleConfigurationXml(refused)) << testing::PrintToString(std::wstring(refused));
        // The last document starts with a selection that fits slot 1, yet 4 stays: the selections
        // are applied together or not at all.
        EXPECT_EQ(Selected(1), 4);
        EXPECT_EQ(Selected(2), -1);
    }
}

TEST_F(ModuleManagerTest, KeepsItsSelectionWhileAChannelIsAssigned)
{
    assigned = true;
    EXPECT_FALSE(manager.SetModuleConfigurationXml(L"<Slot slotID='1' selModuleID='-1'/>"));
    EXPECT_EQ(Selected(1), 4);
    // Protection is asked for when the document is written, and it marks both slots, not only the
    // one with a module.
    EXPECT_EQ(xml::Document::Parse(manager.GetModuleConfigurationXml()).SelectAll(L"//Slot[@isProtected='1']").size(),
              2u);
}

TEST_F(ModuleManagerTest, ThrowsForAMalformedConfiguration)
{
    // The type of the exception tells the cause: a document that is not well formed, a missing
    // attribute, or a selection that is no number. Digits followed by a letter are not accepted as
    // 2.
    EXPECT_THROW(manager.SetModuleConfigurationXml(L"<Slot slotID='1' selModuleID='2'>"), CBaseException);
    EXPECT_THROW(manager.SetModuleConfigurationXml(L"<Slot slotID='1'/>"), std::invalid_argument);
    EXPECT_THROW(manager.SetModuleConfigurationXml(L"<Slot slotID='1' selModuleID='2x'/>"), std::runtime_error);
    EXPECT_THROW(manager.SetModuleConfigurationXml(L"<a><Slot slotID='1' selModuleID='-1'/><Slot slotID='2'/></a>"),
                 std::invalid_argument);
    // The fourth document begins with a valid selection of -1 for slot 1, which must not remain
    // after the throw.
    EXPECT_EQ(Selected(1), 4);
}

} // namespace
