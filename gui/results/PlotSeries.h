#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Reading one response history from the engine's result files for the plot window. A series is
// (0, 0) followed by one pair (time or step, value) per output step, as floats x0, y0, x1, y1, ...
//
// Every read returns the new series; a read that fails (a missing file, no such node or element, a
// value the files do not hold) shows its message and gives an empty series, so no other
// function's data are plotted under this name. The binary reads call `pump` once per output step
// (the window lets pending events run there); when it answers false (the window is closing) the
// read stops at once and gives nothing (nullopt). The readers a read makes are its own and are
// gone when it returns.
namespace PlotSeries {

using Pump = std::function<bool()>;

// Node response: dof 0 .. 5 (UX .. RZ), response 0 displacement, 1 velocity, 2 acceleration.
std::optional<std::vector<float>> ReadNode(const std::string& basePath, std::int32_t chunkSizeKB,
                                           const std::string& nodeName, int dof, int response, const Pump& pump);

// The element component of a beam-column item (0 .. 9: MzI .. Mx) and response (0 .. 17); -1 when
// the response does not exist for the item ("Fx & Mx never yield!").
int BeamColumnComponent(int item, int response);
// The panel component of item (0 .. 4: Fv .. V) and response (0 .. 17); -1 when the response is
// one of the shear force only ("Only for Shear Force!").
int PanelComponent(int item, int response);

enum class ElementKind { LineElement, Panel, Joint };
// Element component k (1 .. 199) of the named element at every element output step.
std::optional<std::vector<float>> ReadElement(const std::string& basePath, std::int32_t chunkSizeKB,
                                              ElementKind kind, const std::string& elementName, int component,
                                              const Pump& pump);

// Force group column "Group-<NAME>" of ".SectionX/Y/Z" (direction 0 .. 2) against "Time/Step";
// a group without a column (or of another length) reads as zeros.
std::vector<float> ReadForceGroup(const std::string& basePath, int direction, const std::string& groupName);

// Energy column: response 0 .. 4 (unbalanced ratio, input, kinetic, damping, strain), or the
// column "ElementGroup-<NAME>" of a group that is not "All_Groups" when the file has it.
std::vector<float> ReadEnergyGroup(const std::string& basePath, const std::string& groupText, int response);

}  // namespace PlotSeries
