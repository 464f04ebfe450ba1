#pragma once

#include "records/SectionFlyweight.h"

#include <string>
#include <vector>

// The shape sections: a steel-like cross-section given by its shape and dimensions, from which
// the section draws its outline and computes its eight properties (ShapeSectionProperties). An
// edit gives the record new dimensions in place (elements hold the record itself), then rebuilds
// its outline and properties. Local y runs along the
// depth t3, local z along the width t2, the origin at the centre of the t3 by t2 box.
//
// Saved, the eight dialog kinds write four lines: "GUI_Section <type> <tag> <nine hinge
// materials> <surface> <dimensions>", the property-factor line, the display-colour line, and the
// engine's "Section  BCSection03" line with each property multiplied by its factor. The double
// channel writes a shape line and a "BCSection" engine line of its own.
//
// A section whose dimensions give no properties (a dimension of 0 or below, or a property that
// comes out infinite or NaN) cannot be computed, and neither can one whose properties come out
// beyond the range of the model's numbers (a model file could not hold them): those properties
// are 0 instead. Its engine line is written as soon as something else stands behind its
// properties: a model file's engine line (TakeEngineProperties), or properties given in place of
// those the dimensions left (an import's, a user's typed values). Without them the section has
// no engine line, as it was read. New dimensions that give properties end this. Nor does a
// section write an engine line that a model file could not hold (a property times its factor
// beyond the model's numbers): the next open would refuse it.
//
// ShapeSectionFlyweight holds what the kinds share; each kind derives from it.
class ShapeSectionFlyweight : public SectionFlyweight {
public:
    void InitProperties() override {}
    // The kind's formulas; replaces the eight properties.
    void ComputeProperties() override;
    void Write(std::ostream& out) const override;

    // The dimensions in the kind's order (see each kind).
    const std::vector<double>& GetDimensions() const { return dimensions_; }
    // Replaces the dimensions (as many as the kind has, in its order; std::invalid_argument for
    // another count, nothing changed). The outline and the properties are left to the caller's
    // BuildOutline and ComputeProperties.
    void SetDimensions(const std::vector<double>& dimensions);
    // Whether the dimensions gave the properties (see above).
    bool Computable() const { return fault_ == Fault::None; }
    // Why they did not, as a note names it ("its properties cannot be computed from its
    // dimensions"); empty when they did.
    std::string ComputationFault() const;
    // Whether a model file holds each property times its factor, the numbers of the engine line.
    bool EngineLineHoldable() const;
    // The properties of the engine's line for the section, each divided by its factor: they stand
    // in place of those of the dimensions (a property whose factor is 0, or whose quotient is not
    // a number a model file holds, keeps its own).
    void TakeEngineProperties(const std::vector<double>& engineProperties);

protected:
    ShapeSectionFlyweight(std::string tag, std::string typeWord, std::vector<double> dimensions,
                          bool blankAfterDimensions);
    // The end of every kind's constructor: outline, eight properties of 0, InitProperties,
    // ComputeProperties, then the copy into the base properties.
    void Complete();
    // The eight properties from the dimensions, in the order A, Iz, Iy, J, Sz, Sy, Avy, Avz.
    virtual std::vector<double> Compute() const = 0;
    // Appends the edge from (y1, z1) to (y2, z2) to the outline.
    void AddEdge(float y1, float z1, float y2, float z2);
    // The outline of a circle of radius r: 21 edges of a polygon, a step of 0.314 from -3.14159.
    void BuildCircleOutline(float r);

    std::vector<double> dimensions_;

private:
    enum class Fault { None, NoProperties, BeyondRange };

    // The factor of property k.
    double FactorOf(std::size_t k) const;

    bool blankAfterDimensions_;
    Fault fault_ = Fault::None;
    // The properties a computation that failed left, which nothing else stands behind while the
    // section still holds them.
    std::vector<double> failedProperties_;
    // The properties stand as an engine line gave them.
    bool engineProperties_ = false;
    // That line's numbers, written as read while the property each gives stands.
    std::vector<double> engineNumbers_;

    // The engine line's number k: the line's own while the section holds the property it gave,
    // else the property times its factor in six digits.
    std::string EngineNumber(std::size_t k) const;
};

// "I_SHAPE_SECTION": outside height t3, top flange width t2 and thickness tf, web thickness tw,
// bottom flange width t2b and thickness tfb.
class IShapeSectionFlyweight final : public ShapeSectionFlyweight {
public:
    IShapeSectionFlyweight(std::string tag, double t3, double t2, double tf, double tw, double t2b, double tfb);
    // All eight properties 1.0 before the computation replaces them.
    void InitProperties() override;
    void BuildOutline() override;
    // The axial (P/T) hinge material alone, null when unset.
    MaterialFlyweight* GetAxialMaterial() const override;

protected:
    std::vector<double> Compute() const override;
};

// "BOX_SECTION": outside depth t3, outside width t2, flange thickness tf, web thickness tw.
class BoxSectionFlyweight final : public ShapeSectionFlyweight {
public:
    BoxSectionFlyweight(std::string tag, double t3, double t2, double tf, double tw);
    void BuildOutline() override;

protected:
    std::vector<double> Compute() const override;
};

// "PIPE_SECTION": outside diameter t3, wall thickness tw.
class PipeSectionFlyweight final : public ShapeSectionFlyweight {
public:
    PipeSectionFlyweight(std::string tag, double t3, double tw);
    void BuildOutline() override;

protected:
    std::vector<double> Compute() const override;
};

// "ANGLE_SECTION": outside vertical leg t3, outside horizontal leg t2, horizontal leg thickness
// tf, vertical leg thickness tw; the vertical leg along z = -t2/2, the horizontal along y = -t3/2.
class AngleSectionFlyweight final : public ShapeSectionFlyweight {
public:
    AngleSectionFlyweight(std::string tag, double t3, double t2, double tf, double tw);
    void BuildOutline() override;

protected:
    std::vector<double> Compute() const override;
};

// "RECTANGULAR_SECTION": depth t3, width t2.
class RectSectionFlyweight final : public ShapeSectionFlyweight {
public:
    RectSectionFlyweight(std::string tag, double t3, double t2);
    void BuildOutline() override;

protected:
    std::vector<double> Compute() const override;
};

// "CHANNEL_SECTION": outside depth t3, outside width t2, flange thickness tf, web thickness tw;
// the web along z = -t2/2, the flanges open towards +z.
class ChannelSectionFlyweight final : public ShapeSectionFlyweight {
public:
    ChannelSectionFlyweight(std::string tag, double t3, double t2, double tf, double tw);
    void BuildOutline() override;

protected:
    std::vector<double> Compute() const override;
};

// "CIRCLE_SECTION": diameter t3.
class CircleSectionFlyweight final : public ShapeSectionFlyweight {
public:
    CircleSectionFlyweight(std::string tag, double t3);
    void BuildOutline() override;

protected:
    std::vector<double> Compute() const override;
};

// "TEE_SECTION": outside stem t3, outside flange t2, flange thickness tf, stem thickness tw.
class TeeSectionFlyweight final : public ShapeSectionFlyweight {
public:
    TeeSectionFlyweight(std::string tag, double t3, double t2, double tf, double tw);
    void BuildOutline() override;

protected:
    std::vector<double> Compute() const override;
};

// "DbChannelSection": two channels back to back (made by the foreign-model importer): depth t3,
// total width t2, flange thickness tf, web thickness tw, clear distance s between the webs. It
// has the base material, no outline and no factor or colour line; its engine line is a
// "BCSection" line with the properties as they are (no factors).
class DbChannelSectionFlyweight final : public ShapeSectionFlyweight {
public:
    DbChannelSectionFlyweight(std::string tag, double t3, double t2, double tf, double tw, double s);
    void BuildOutline() override;
    void Write(std::ostream& out) const override;

protected:
    std::vector<double> Compute() const override;
};
