#pragma once

// Engine-wide switch: 0 at start; a damper element built with model type 1 raises it to 1, and
// while it is 1 the time histories (Newmark, Newmark02, OS) add the elements' device forces to
// their effective load.
inline int InertiaForceFlag = 0;
