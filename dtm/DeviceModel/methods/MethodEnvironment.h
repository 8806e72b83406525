#pragma once

class CBaseLibraryInterfaces;
class CMethodStore;
class CParameters;
class ICommonServices;
class ICommunication;
class IIdentificationService;
class IOperations;
class IUIService;

/// All that a method may work with. It owns none of it; the members are filled in as the device model starts.
class CMethodEnvironment {
public:
    explicit CMethodEnvironment(ICommonServices& services) : commonServices(services) {}
    virtual ~CMethodEnvironment() = default;

    ICommonServices& commonServices;
    CBaseLibraryInterfaces* baseLibraryInterfaces = nullptr;
    CParameters* parameters = nullptr;
    ICommunication* communication = nullptr;
    IIdentificationService* identification = nullptr;
    CMethodStore* methodStore = nullptr;
    IOperations* operations = nullptr;
    IUIService* uiService = nullptr;
};
