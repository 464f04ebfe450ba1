/*
 * Turns the few dimensions of a standard cross-section into an outline for display, a list of
 * section properties and the records of the model file. Each shape's constructor passes its type
 * word and dimensions to the shared base and then calls Complete, which calls back into the
 * shape's BuildOutline and Compute. The base records whether the computation failed, and
 * TakeEngineProperties may later put numbers from an engine line over the computed ones. Write
 * weighs both when it decides whether an engine record follows the shape's own record. The double
 * channel has its own Write and an empty outline.
 */
#include "records/ShapeSectionFlyweight.h"

#include "records/CaseNumber.h"
#include "records/RecordText.h"
#include "records/ShapeSectionProperties.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// Braces around two iterators pick the vector's range constructor here, since iterators do not
// convert to double.
std::vector<double> ToList(const ShapeSectionProperties::Properties& p) { return {p.begin(), p.end()}; }

void SetDialogColor(SectionFlyweight& section) { section.displayColor = {0.0f, 1.0f, 1.0f}; }

}  // namespace

// ------------------------------------------------------------------------------- shared parts

ShapeSectionFlyweight::ShapeSectionFlyweight(std::string tag, std::string typeWord, std::vector<double> dimensions,
                                             bool blankAfterDimensions)
    : SectionFlyweight(std::move(tag), std::move(typeWord)), dimensions_(std::move(dimensions)),
      blankAfterDimensions_(blankAfterDimensions)
{
}

// The count is fixed at construction because BuildOutline and Compute read dimensions by position.
// Only the dimensions change here: the outline and the properties keep their earlier values until
// they are rebuilt. A box given three values throws "BOX_SECTION takes 4 dimensions" and keeps its
// old ones.
void ShapeSectionFlyweight::SetDimensions(const std::vector<double>& dimensions)
{
    if (dimensions.size() != dimensions_.size())
        throw std::invalid_argument(GetTypeWord() + " takes " + std::to_string(dimensions_.size()) + " dimensions");
    dimensions_ = dimensions;
}

// Called from the body of each shape's constructor, not from the base constructor, where virtual
// calls would not yet reach the shape's own overrides. The properties are computed before
// KeepBaseProperties runs, so that it works on the finished values.
void ShapeSectionFlyweight::Complete()
{
    BuildOutline();
    properties.assign(PropertyCount, 0.0);
    InitProperties();
    ComputeProperties();
    KeepBaseProperties();
}

void ShapeSectionFlyweight::ComputeProperties()
{
    properties = Compute();
    // A fresh computation forgets numbers taken from an engine line, so EngineNumber no longer
    // returns them.
    engineProperties_ = false;
    engineNumbers_.clear();
    const bool positive =
        std::all_of(dimensions_.begin(), dimensions_.end(), [](double d) { return std::isfinite(d) && d > 0.0; });
    // A zero, negative or non-finite dimension marks the whole result as failed even where the
    // formulas gave finite numbers; a pipe with tw = 0 is such a case. Those finite numbers still
    // stay in the list.
    fault_ = positive ? Fault::None : Fault::NoProperties;
    for (double& value : properties) {
        if (!std::isfinite(value)) {
            value = 0.0;
            // NoProperties outranks BeyondRange: it overwrites an earlier BeyondRange, while
            // BeyondRange is set only when no fault stands yet. The order of the bad values in the
            // list therefore does not matter.
            fault_ = Fault::NoProperties;
        } else if (!RecordText::Holdable(value)) {
            value = 0.0;
            if (fault_ == Fault::None) fault_ = Fault::BeyondRange;
        }
    }
    // The list left by a failed computation is remembered so that Write can tell whether the
    // properties have been changed since.
    if (fault_ == Fault::None)
        failedProperties_.clear();
    else
        failedProperties_ = properties;
}

double ShapeSectionFlyweight::FactorOf(std::size_t k) const
{
    // A factor missing from a shortened list counts as 1, so the engine line always carries
    // eight properties.
    return k < propertyFactors.size() ? propertyFactors[k] : 1.0;
}

// Dividing by a factor and multiplying again can disturb the last digits, so the product is
// compared with the number read as written text, and the number read is used while the two texts
// agree. If 200 was read with factor 1 and the factor becomes 0.5, the product 100 no longer
// matches and is written instead.
std::string ShapeSectionFlyweight::EngineNumber(std::size_t k) const
{
    const std::string written = RecordText::Number(properties[k] * FactorOf(k));
    if (k < engineNumbers_.size() && RecordText::Number(engineNumbers_[k]) == written)
        return HeldNumber(engineNumbers_[k]);
    return written;
}

bool ShapeSectionFlyweight::EngineLineHoldable() const
{
    // The product is tested, not the bare property, because a factor can push a holdable property
    // out of range.
    for (std::size_t k = 0; k < properties.size(); ++k)
        if (!RecordText::Holdable(properties[k] * FactorOf(k))) return false;
    return true;
}

std::string ShapeSectionFlyweight::ComputationFault() const
{
    switch (fault_) {
    case Fault::NoProperties: return "its properties cannot be computed from its dimensions";
    case Fault::BeyondRange: return "the properties of its dimensions are beyond the range of the model's numbers";
    case Fault::None: break;
    }
    return {};
}

// Undoes the factors, because engine lines carry each property already multiplied: 50 read with
// factor 0.5 is stored as 100, and Write gives 50 again. The factors must therefore be in place
// before this call. With a factor of 0 the property cannot be recovered, so the computed one
// stays, as it does for entries missing from a short list.
void ShapeSectionFlyweight::TakeEngineProperties(const std::vector<double>& engineProperties)
{
    for (std::size_t k = 0; k < properties.size() && k < engineProperties.size(); ++k) {
        const double factor = FactorOf(k);
        if (factor != 0.0 && RecordText::Holdable(engineProperties[k] / factor))
            properties[k] = engineProperties[k] / factor;
    }
    // Lets Write give an engine line even when the dimensions alone cannot be computed.
    engineProperties_ = true;
    engineNumbers_ = engineProperties;
}

// Each edge is stored as its two end points, so a corner shared by two edges appears twice and n
// edges make 2n entries in each list.
void ShapeSectionFlyweight::AddEdge(float y1, float z1, float y2, float z2)
{
    outlineY.push_back(y1);
    outlineZ.push_back(z1);
    outlineY.push_back(y2);
    outlineZ.push_back(z2);
}

// Appends to the outline, so callers clear it first. With these constants the loop runs 21 times:
// the last edge starts at about 3.138, still within the half turn, and ends past it, overlapping
// the first edge so that the circle closes.
void ShapeSectionFlyweight::BuildCircleOutline(float r)
{
    constexpr float kStep = 0.314f;
    constexpr float kHalfTurn = 3.14159f;
    for (float theta = -kHalfTurn; theta <= kHalfTurn; theta += kStep) {
        const double next = static_cast<double>(theta) + static_cast<double>(kStep);
        AddEdge(r * static_cast<float>(std::sin(static_cast<double>(theta))),
                r * static_cast<float>(std::cos(static_cast<double>(theta))), r * static_cast<float>(std::sin(next)),
                r * static_cast<float>(std::cos(next)));
    }
}

void ShapeSectionFlyweight::Write(std::ostream& out) const
{
    // The text is built in a separate stream, so number formatting set on the caller's stream does
    // not reach it, and the record goes out in one piece.
    std::ostringstream text;
    // The shape, read back by the graphical program.
    text << "GUI_Section " << GetTypeWord() << ' ' << ModelText::Name(GetTag()) << ' ';
    WriteHingeAndSurfaceSlots(text);
    for (std::size_t i = 0; i < dimensions_.size(); ++i) {
        if (i > 0) text << ' ';
        text << RecordText::Number(dimensions_[i]);
    }
    if (blankAfterDimensions_) text << ' ';
    text << '\n';
    WriteFactorLine(text);
    WriteColorLine(text);
    // A section that cannot be computed has no engine line while nothing but that computation
    // stands behind its properties (a file's own section without an engine line); nor has one
    // whose engine line no model file could hold.
    if ((!Computable() && !engineProperties_ && properties == failedProperties_) || !EngineLineHoldable()) {
        // The shape's own lines still go out, so its dimensions are kept. Once a property differs
        // from failedProperties_, the first condition no longer holds and the engine line returns,
        // provided its numbers are holdable.
        out << text.str();
        return;
    }
    // The engine's record: each property times its factor.
    text << "Section  BCSection03 " << ModelText::Name(GetTag()) << ' ';
    WriteHingeAndSurfaceSlots(text);
    for (std::size_t i = 0; i < properties.size(); ++i) text << EngineNumber(i) << ' ';
    text << '\n';
    out << text.str();
}

// ------------------------------------------------------------------------------------- I shape

IShapeSectionFlyweight::IShapeSectionFlyweight(std::string tag, double t3, double t2, double tf, double tw, double t2b,
                                               double tfb)
    : ShapeSectionFlyweight(std::move(tag), "I_SHAPE_SECTION", {t3, t2, tf, tw, t2b, tfb}, true)
{
    SetDialogColor(*this);
    Complete();
}

void IShapeSectionFlyweight::InitProperties() { properties.assign(PropertyCount, 1.0); }

// Walks the twelve edges in order, each starting where the last ended, with y along the depth and
// z along the width. With t3 = 300, t2 = 200, tf = 15, tw = 10, t2b = 100 and tfb = 20, the flange
// at +y spans y 150 to 135 with half width 100, the web has half width 5, and the other flange
// spans -130 to -150 with half width 50.
void IShapeSectionFlyweight::BuildOutline()
{
    outlineY.clear();
    outlineZ.clear();
    const float h = static_cast<float>(dimensions_[0] / 2.0);
    const float b = static_cast<float>(dimensions_[1] / 2.0);
    const float tf = static_cast<float>(dimensions_[2]);
    const float w = static_cast<float>(dimensions_[3] / 2.0);
    const float bb = static_cast<float>(dimensions_[4] / 2.0);
    const float tfb = static_cast<float>(dimensions_[5]);
    AddEdge(h, b, h - tf, b);
    AddEdge(h - tf, b, h - tf, w);
    AddEdge(h - tf, w, -h + tfb, w);
    AddEdge(-h + tfb, w, -h + tfb, bb);
    AddEdge(-h + tfb, bb, -h, bb);
    AddEdge(-h, bb, -h, -bb);
    AddEdge(-h, -bb, -h + tfb, -bb);
    AddEdge(-h + tfb, -bb, -h + tfb, -w);
    AddEdge(-h + tfb, -w, h - tf, -w);
    AddEdge(h - tf, -w, h - tf, -b);
    AddEdge(h - tf, -b, h, -b);
    AddEdge(h, -b, h, b);
}

MaterialFlyweight* IShapeSectionFlyweight::GetAxialMaterial() const { return GetHingeMaterial(PT); }

std::vector<double> IShapeSectionFlyweight::Compute() const
{
    // Dimensions go by position, in the order the constructor lists them; a change to one order
    // must be made in the other and in BuildOutline.
    const auto& d = dimensions_;
    return ToList(ShapeSectionProperties::IShape(d[0], d[1], d[2], d[3], d[4], d[5]));
}

// ----------------------------------------------------------------------------------------- box

BoxSectionFlyweight::BoxSectionFlyweight(std::string tag, double t3, double t2, double tf, double tw)
    : ShapeSectionFlyweight(std::move(tag), "BOX_SECTION", {t3, t2, tf, tw}, true)
{
    SetDialogColor(*this);
    Complete();
}

namespace {

// The outside of a t3 by t2 rectangle, four edges.
void RectangleEdges(std::vector<float>& ys, std::vector<float>& zs, double t3, double t2)
{
    const float h = static_cast<float>(t3 / 2.0);
    const float b = static_cast<float>(t2 / 2.0);
    // Each row is one edge as y1, z1, y2, z2. A 400 by 200 rectangle runs from (200, 100) to
    // (-200, 100), (-200, -100), (200, -100) and back, leaving eight entries in each list.
    const float points[4][4] = {{h, b, -h, b}, {-h, b, -h, -b}, {-h, -b, h, -b}, {h, -b, h, b}};
    ys.clear();
    zs.clear();
    for (const auto& edge : points) {
        ys.push_back(edge[0]);
        zs.push_back(edge[1]);
        ys.push_back(edge[2]);
        zs.push_back(edge[3]);
    }
}

}  // namespace

// Only the outer rectangle is drawn; the two thicknesses affect Compute alone.
void BoxSectionFlyweight::BuildOutline() { RectangleEdges(outlineY, outlineZ, dimensions_[0], dimensions_[1]); }

std::vector<double> BoxSectionFlyweight::Compute() const
{
    const auto& d = dimensions_;
    return ToList(ShapeSectionProperties::Box(d[0], d[1], d[2], d[3]));
}

// ---------------------------------------------------------------------------------------- pipe

PipeSectionFlyweight::PipeSectionFlyweight(std::string tag, double t3, double tw)
    : ShapeSectionFlyweight(std::move(tag), "PIPE_SECTION", {t3, tw}, false)
{
    SetDialogColor(*this);
    Complete();
}

// Draws the outer circle only, so a change of tw alters the properties but not the outline.
void PipeSectionFlyweight::BuildOutline()
{
    outlineY.clear();
    outlineZ.clear();
    BuildCircleOutline(static_cast<float>(dimensions_[0] / 2.0));
}

std::vector<double> PipeSectionFlyweight::Compute() const
{
    return ToList(ShapeSectionProperties::Pipe(dimensions_[0], dimensions_[1]));
}

// --------------------------------------------------------------------------------------- angle

AngleSectionFlyweight::AngleSectionFlyweight(std::string tag, double t3, double t2, double tf, double tw)
    : ShapeSectionFlyweight(std::move(tag), "ANGLE_SECTION", {t3, t2, tf, tw}, false)
{
    SetDialogColor(*this);
    Complete();
}

// One leg lies along z = -b with thickness tw, the other along y = -h with thickness tf. For t3 =
// 100, t2 = 80, tf = 10 and tw = 8 the inner corner falls at (-40, -32). The origin is the middle
// of the bounding rectangle, not the centroid.
void AngleSectionFlyweight::BuildOutline()
{
    outlineY.clear();
    outlineZ.clear();
    const float h = static_cast<float>(dimensions_[0] / 2.0);
    const float b = static_cast<float>(dimensions_[1] / 2.0);
    const float tf = static_cast<float>(dimensions_[2]);
    const float tw = static_cast<float>(dimensions_[3]);
    AddEdge(h, -b + tw, -h + tf, -b + tw);
    AddEdge(-h + tf, -b + tw, -h + tf, b);
    AddEdge(-h + tf, b, -h, b);
    AddEdge(-h, b, -h, -b);
    AddEdge(-h, -b, h, -b);
    AddEdge(h, -b, h, -b + tw);
}

std::vector<double> AngleSectionFlyweight::Compute() const
{
    const auto& d = dimensions_;
    return ToList(ShapeSectionProperties::Angle(d[0], d[1], d[2], d[3]));
}

// ----------------------------------------------------------------------------------- rectangle

RectSectionFlyweight::RectSectionFlyweight(std::string tag, double t3, double t2)
    : ShapeSectionFlyweight(std::move(tag), "RECTANGULAR_SECTION", {t3, t2}, false)
{
    SetDialogColor(*this);
    Complete();
}

void RectSectionFlyweight::BuildOutline() { RectangleEdges(outlineY, outlineZ, dimensions_[0], dimensions_[1]); }

std::vector<double> RectSectionFlyweight::Compute() const
{
    return ToList(ShapeSectionProperties::Rectangle(dimensions_[0], dimensions_[1]));
}

// ------------------------------------------------------------------------------------- channel

ChannelSectionFlyweight::ChannelSectionFlyweight(std::string tag, double t3, double t2, double tf, double tw)
    : ShapeSectionFlyweight(std::move(tag), "CHANNEL_SECTION", {t3, t2, tf, tw}, false)
{
    SetDialogColor(*this);
    Complete();
}

// The web lies along z = -b and both flanges, of equal thickness tf, reach to +b. For t3 = 200, t2
// = 80, tf = 12 and tw = 8 the inner corners are at y = 88 and -88, z = -32.
void ChannelSectionFlyweight::BuildOutline()
{
    outlineY.clear();
    outlineZ.clear();
    const float h = static_cast<float>(dimensions_[0] / 2.0);
    const float b = static_cast<float>(dimensions_[1] / 2.0);
    const float tf = static_cast<float>(dimensions_[2]);
    const float tw = static_cast<float>(dimensions_[3]);
    AddEdge(h, b, h - tf, b);
    AddEdge(h - tf, b, h - tf, -b + tw);
    AddEdge(h - tf, -b + tw, -h + tf, -b + tw);
    AddEdge(-h + tf, -b + tw, -h + tf, b);
    AddEdge(-h + tf, b, -h, b);
    AddEdge(-h, b, -h, -b);
    AddEdge(-h, -b, h, -b);
    AddEdge(h, -b, h, b);
}

std::vector<double> ChannelSectionFlyweight::Compute() const
{
    const auto& d = dimensions_;
    return ToList(ShapeSectionProperties::Channel(d[0], d[1], d[2], d[3]));
}

// -------------------------------------------------------------------------------------- circle

CircleSectionFlyweight::CircleSectionFlyweight(std::string tag, double t3)
    : ShapeSectionFlyweight(std::move(tag), "CIRCLE_SECTION", {t3}, true)
{
    SetDialogColor(*this);
    Complete();
}

// A circle and a pipe of the same t3 get the same outline.
void CircleSectionFlyweight::BuildOutline()
{
    outlineY.clear();
    outlineZ.clear();
    BuildCircleOutline(static_cast<float>(dimensions_[0] / 2.0));
}

std::vector<double> CircleSectionFlyweight::Compute() const
{
    return ToList(ShapeSectionProperties::Circle(dimensions_[0]));
}

// ----------------------------------------------------------------------------------------- tee

TeeSectionFlyweight::TeeSectionFlyweight(std::string tag, double t3, double t2, double tf, double tw)
    : ShapeSectionFlyweight(std::move(tag), "TEE_SECTION", {t3, t2, tf, tw}, true)
{
    SetDialogColor(*this);
    Complete();
}

// The flange is at +y and the stem runs down to -h. For t3 = 200, t2 = 150, tf = 10 and tw = 8 the
// flange spans y 100 to 90 with half width 75, and the stem reaches -100 with half width 4.
void TeeSectionFlyweight::BuildOutline()
{
    outlineY.clear();
    outlineZ.clear();
    const float h = static_cast<float>(dimensions_[0] / 2.0);
    const float b = static_cast<float>(dimensions_[1] / 2.0);
    const float tf = static_cast<float>(dimensions_[2]);
    const float w = static_cast<float>(dimensions_[3] / 2.0);
    AddEdge(h, b, h - tf, b);
    AddEdge(h - tf, b, h - tf, w);
    AddEdge(h - tf, w, -h, w);
    AddEdge(-h, w, -h, -w);
    AddEdge(-h, -w, h - tf, -w);
    AddEdge(h - tf, -w, h - tf, -b);
    AddEdge(h - tf, -b, h, -b);
    AddEdge(h, -b, h, b);
}

std::vector<double> TeeSectionFlyweight::Compute() const
{
    const auto& d = dimensions_;
    return ToList(ShapeSectionProperties::Tee(d[0], d[1], d[2], d[3]));
}

// ------------------------------------------------------------------------------ double channel

DbChannelSectionFlyweight::DbChannelSectionFlyweight(std::string tag, double t3, double t2, double tf, double tw,
                                                     double s)
    : ShapeSectionFlyweight(std::move(tag), "DbChannelSection", {t3, t2, tf, tw, s}, false)
{
    Complete();
}

void DbChannelSectionFlyweight::BuildOutline() {}

// Stands in for the shared Write: both records carry the base material slot and the surface slot,
// there are no factor or colour lines, and the properties go out without their factors. Changes to
// the shared Write therefore do not reach this shape.
void DbChannelSectionFlyweight::Write(std::ostream& out) const
{
    std::ostringstream text;
    text << "GUI_Section " << GetTypeWord() << ' ' << ModelText::Name(GetTag()) << ' ';
    WriteMaterialSlot(text, GetMaterial(), kBaseSlot);
    WriteSurfaceSlot(text);
    for (std::size_t i = 0; i < dimensions_.size(); ++i) {
        if (i > 0) text << ' ';
        text << RecordText::Number(dimensions_[i]);
    }
    text << '\n';
    text << "Section BCSection  " << ModelText::Name(GetTag()) << ' ';
    WriteMaterialSlot(text, GetMaterial(), kBaseSlot);
    WriteSurfaceSlot(text);
    for (double value : properties) text << RecordText::Number(value) << ' ';
    text << '\n';
    out << text.str();
}

std::vector<double> DbChannelSectionFlyweight::Compute() const
{
    const auto& d = dimensions_;
    return ToList(ShapeSectionProperties::DoubleChannel(d[0], d[1], d[2], d[3], d[4]));
}
