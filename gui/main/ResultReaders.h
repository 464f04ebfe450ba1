#pragma once

// The readers of the engine's result files that the main window owns. They read nothing yet: the
// result displays will give them their work; the main window only keeps and frees them.
class ReadModeShape3D {
public:
    virtual ~ReadModeShape3D() = default;
};

class ReadNodeDis3D {
public:
    virtual ~ReadNodeDis3D() = default;
};

class ReadPlasticHinge3D {
public:
    virtual ~ReadPlasticHinge3D() = default;
};
