#pragma once

// Engine-wide switch: 0 at start; a damper element built with model type 1 raises it to 1, and
// while it is 1 the Newmark time history adds the elements' device forces to its effective load.
inline int InertiaForceFlag = 0;
