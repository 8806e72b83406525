#pragma once

/// A table or a piece of wiring that the device model runs once while it starts.
class IInitializer {
public:
    virtual ~IInitializer() = default;
    virtual void Initialize() = 0;
};
