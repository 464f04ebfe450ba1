#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Reading one response history from the engine's result files for the plot window. A series is
// (0, 0) followed by one pair (time or step, value) per output step, as floats x0, y0, x1, y1, ...
//
// Every read gives the new series; a read that fails (a missing file, no such node or element, a
// value the files do not hold) shows its message and gives an empty series, so no other
// function's data are plotted under this name. The binary reads go step by step: a HistoryRead
// reads a slice of steps per Continue (the plot window one slice per turn of its event loop), and
// a read dropped before its end gives nothing. The readers a read makes are its own.
namespace PlotSeries {

// A node or element history read a slice of output steps at a time.
//
//   std::unique_ptr<HistoryRead> read = StartNodeRead(base, 700000, "N1", 0, 0);
//   while (!read->Continue(256)) { /* other work between the slices */ }
//   std::vector<float> series = read->TakeSeries();
class HistoryRead {
public:
    virtual ~HistoryRead() = default;
    // Reads up to `steps` more output steps; true once the read is over (complete or failed).
    virtual bool Continue(int steps) = 0;
    // The series read: complete once the read is over, empty after a failure.
    std::vector<float> TakeSeries() { return std::move(series); }

protected:
    std::vector<float> series;
};

// Node response: dof 0 .. 5 (UX .. RZ), response 0 displacement, 1 velocity, 2 acceleration.
std::unique_ptr<HistoryRead> StartNodeRead(const std::string& basePath, std::int32_t chunkSizeKB,
                                           const std::string& nodeName, int dof, int response);
// The same read at once.
std::vector<float> ReadNode(const std::string& basePath, std::int32_t chunkSizeKB, const std::string& nodeName, int dof,
                            int response);

// The element component of a beam-column item (0 .. 9: MzI .. Mx) and response (0 .. 17); -1 when
// the response does not exist for the item ("Fx & Mx never yield!").
int BeamColumnComponent(int item, int response);
// The panel component of item (0 .. 4: Fv .. V) and response (0 .. 17); -1 when the response is
// one of the shear force only ("Only for Shear Force!").
int PanelComponent(int item, int response);

enum class ElementKind { LineElement, Panel, Joint };
// Element component k (1 .. 199) of the named element at every element output step.
std::unique_ptr<HistoryRead> StartElementRead(const std::string& basePath, std::int32_t chunkSizeKB, ElementKind kind,
                                              const std::string& elementName, int component);
std::vector<float> ReadElement(const std::string& basePath, std::int32_t chunkSizeKB, ElementKind kind,
                               const std::string& elementName, int component);

// Force group column "Group-<NAME>" of ".SectionX/Y/Z" (direction 0 .. 2) against "Time/Step";
// a group without a column (or of another length) reads as zeros.
std::vector<float> ReadForceGroup(const std::string& basePath, int direction, const std::string& groupName);

// Energy column: response 0 .. 4 (unbalanced ratio, input, kinetic, damping, strain), or the
// column "ElementGroup-<NAME>" of a group that is not "All_Groups" when the file has it.
std::vector<float> ReadEnergyGroup(const std::string& basePath, const std::string& groupText, int response);

}  // namespace PlotSeries
