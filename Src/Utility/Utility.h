#pragma once

// Empty common base of the engine's helper classes (Matrix, Seeker, CommandCatcher).
class Utility {
public:
    virtual ~Utility() = default;
};
