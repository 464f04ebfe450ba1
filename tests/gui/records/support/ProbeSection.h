#pragma once

#include "records/RecordText.h"
#include "records/SectionFlyweight.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

// A minimal section kind for the tests of the base and the store: it keeps the eight properties
// it is given and writes a rectangle's four lines (shape, factors, colour, engine) with the
// base's slot, factor and colour writers, with width and depth as its dimensions.
class ProbeSection final : public SectionFlyweight {
public:
    explicit ProbeSection(std::string tag, std::vector<double> givenProperties = std::vector<double>(8, 0.0),
                          double depth = 0.6, double width = 0.3)
        : SectionFlyweight(std::move(tag), "RECTANGULAR_SECTION"), t3(depth), t2(width)
    {
        displayColor = {0.0f, 1.0f, 1.0f};
        BuildOutline();
        properties = std::move(givenProperties);
        KeepBaseProperties();
    }

    void InitProperties() override {}
    void BuildOutline() override {}
    void ComputeProperties() override {}
    void Write(std::ostream& out) const override
    {
        out << "GUI_Section " << GetTypeWord() << ' ' << GetTag() << ' ';
        WriteHingeAndSurfaceSlots(out);
        out << RecordText::Number(t3) << ' ' << RecordText::Number(t2) << RecordText::EndOfLine;
        WriteFactorLine(out);
        WriteColorLine(out);
        out << "Section  BCSection03 " << GetTag() << ' ';
        WriteHingeAndSurfaceSlots(out);
        for (std::size_t i = 0; i < properties.size(); ++i)
            out << RecordText::Number(properties[i] * propertyFactors[i]) << ' ';
        out << RecordText::EndOfLine;
    }

    using SectionFlyweight::WriteMaterialSlot;

    double t3;
    double t2;
};
