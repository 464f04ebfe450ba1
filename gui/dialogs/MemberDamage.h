#pragma once

#include "school/MemberDamageScan.h"

#include <cstdint>
#include <string>

// The member damage of the open model along a push-over of `rows` capacity-curve rows (the first
// one (0, 0) when startsAtOrigin), as the ground-acceleration window shows it: the failure rule
// of school/MemberDamageScan.h on the hinge states of the run's element results beside the model
// (results/HingeStepReader.h). chunkSizeKB: the chunk size of the response files. Rows that do
// not match the run's steps, or results that cannot be read, scan nothing and say why.
MemberDamageScan::Result ScanMemberDamage(const std::string& basePath, std::int32_t chunkSizeKB, int rows,
                                          bool startsAtOrigin);
