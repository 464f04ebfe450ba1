#include "dialogs/SectionOutline.h"

// Placeholder until the preview geometry lands.
namespace SectionOutline {

Picture Make(Shape, const Dimensions&, int, const std::vector<const Rebar*>&) { return {}; }

float Scale(float H, float W, int h, int w)
{
    const float byHeight = H * 1.5f / static_cast<float>(h);
    const float byWidth = W * 1.5f / static_cast<float>(w);
    return byHeight < byWidth ? byWidth : byHeight;
}

}  // namespace SectionOutline
