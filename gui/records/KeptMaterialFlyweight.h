#pragma once

#include "records/MaterialFlyweight.h"
#include "records/RecordText.h"

#include <ostream>
#include <string>

// A material of a law the program holds no kind for ("Material Parallel", "Material
// OpenSeesMaterial" and the like), kept as the line the model file gave: it stands in the material
// store under its tag, so that the sections and elements using it keep naming it, and it writes
// that line back unchanged in its place among the materials (the engine builds materials in input
// order, so a law combining others still follows them). It has no parameters and no unit to
// convert; the program does not edit it.
class KeptMaterialFlyweight : public MaterialFlyweight {
public:
    KeptMaterialFlyweight(std::string tag, std::string typeWord, std::string line)
        : MaterialFlyweight(std::move(tag), std::move(typeWord), {}), line_(std::move(line))
    {
    }

    void ConvertForceUnit(double) override {}
    void ConvertLengthUnit(double) override {}
    void ConvertCopyForceUnit(double) override {}
    void ConvertCopyLengthUnit(double) override {}
    void Write(std::ostream& out) const override { out << line_ << RecordText::EndOfLine; }

    const std::string& Line() const { return line_; }

private:
    std::string line_;
};
