/*
 * Brings up a DTM in its frame and connects it to the simulated bus, and can swap it for one
 * loaded from a project.
 */
#include "rig/workbench/Plant.h"

namespace rig {

Plant::Plant(int typeCode) : m_bus(com::Make<BusMaster>(typeCode)), m_device(std::make_unique<Device>(m_frame))
{
    m_device->InitNew();
    m_device->Config();
    m_device->AllowPrivateDialogs();
    if (!m_device->SetTagAndAddress(L"FV-101", L"17")) {
        throw std::runtime_error("The DTM refused its tag and address");
    }
    m_device->SetCommunication(m_bus.Get());
}

Plant::~Plant()
{
    // An exception that left a destructor would end the program.
    com::Guard([this] { m_device->Close(); });
}

void Plant::Load(const Bytes& project)
{
    auto loaded = std::make_unique<Device>(m_frame, L"Loaded" + std::to_wstring(++m_projectsLoaded));
    loaded->Load(project);
    loaded->Config();
    loaded->AllowPrivateDialogs();
    // Load and Config have succeeded by now; a throw from either leaves m_device as it was.
    m_device->Close();
    m_device = std::move(loaded);
    m_device->SetCommunication(m_bus.Get());
}

void Plant::ForgetHistory() const
{
    m_frame->Calls().Clear();
    m_bus->Requests().Clear();
    Station().Writes().Clear();
}

} // namespace rig
