#pragma once

#include "base/PlatformUi.h"

#include <QFrame>

#include <functional>

class QMouseEvent;

// The colour panel of a property-set dialog: a frame filled with a colour, given and read as red,
// green and blue bytes. A click calls onClick.
class ColourFrame : public QFrame {
public:
    explicit ColourFrame(QWidget* parent = nullptr);

    void SetBytes(const PlatformUi::Color& bytes);
    const PlatformUi::Color& Bytes() const { return bytes_; }

    std::function<void()> onClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    PlatformUi::Color bytes_{};
};
