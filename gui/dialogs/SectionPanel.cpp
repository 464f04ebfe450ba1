#include "dialogs/SectionPanel.h"

// Placeholder until the OpenGL preview lands: keeps the picture, draws nothing.
class SectionPanel::GLArea : public QWidget {};

SectionPanel::SectionPanel(QWidget* parent) : QWidget(parent) { setMinimumSize(200, 200); }

SectionPanel::~SectionPanel() = default;

void SectionPanel::Draw(const SectionOutline::Picture& picture, const std::array<float, 3>& color)
{
    picture_ = picture;
    color_ = color;
}

bool SectionPanel::HasContext() const { return false; }

QImage SectionPanel::Grab() { return {}; }
