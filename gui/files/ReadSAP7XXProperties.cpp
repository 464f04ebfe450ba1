// The property steps of the s2k import: the default steel interaction surface, the MATERIAL
// table and the FRAME SECTION table; and two model-file forms the s2k reader keeps (rigid end
// zones, the older GUI_SECTION lines), which no s2k step calls.
//
// Numbers are taken in the units of the SYSTEM table, already made current. A record whose line
// is shorter than the positions it needs is passed over and named in the reader's list of passed
// over records; no step reads past the tokens of a line. So is a section the engine could not
// run with: one without a material, or with an area or a second moment of zero; the members that
// name a section passed over are named by the element step. A shape section the model file could
// not give back (a dimension of zero or below, properties its dimensions do not give) is imported
// as the general section of its engine line, with the line's properties, and named in a note.
#include "files/ReadSAP7XX.h"

#include "base/PlatformUi.h"
#include "base/units/UnitControlCenter.h"
#include "records/BCSectionFlyweight.h"
#include "records/InteractionSurface.h"
#include "records/InteractionSurfaceDB.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"
#include "records/REZ.h"
#include "records/REZFactory.h"
#include "records/RecordText.h"
#include "records/SectionFlyweightFactory.h"
#include "records/ShapeSectionFlyweight.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

bool SameName(std::string_view a, std::string_view b) { return Format::NameKey(a) == Format::NameKey(b); }

// ---------------------------------------------------------------------------------------------
// Frame sections

// The eight properties of a section line, in the order A, Iz, Iy, J, Sz, Sy, Avy, Avz.
using SectionProperties = std::array<double, SectionFlyweight::PropertyCount>;

// One shape word of the FRAME SECTION table: the dimensions it reads from the fourth token on and
// the kind it makes of them. A kind whose engine line names the base material (the double
// channel) is given it.
struct ShapeRow {
    const char* word;
    // The names of its dimensions, in file order, as the section dialogs name them.
    std::vector<const char*> dimensionNames;
    std::function<std::unique_ptr<ShapeSectionFlyweight>(const std::string& tag, const std::vector<double>& d)> make;
    bool usesBaseMaterial = false;

    unsigned DimensionCount() const { return static_cast<unsigned>(dimensionNames.size()); }
};

const std::vector<ShapeRow>& ShapeRows()
{
    static const std::vector<ShapeRow> rows = {
        {"I",
         {"t3", "t2", "tf", "tw", "t2b", "tfb"},
         [](const std::string& tag, const std::vector<double>& d) {
             return std::make_unique<IShapeSectionFlyweight>(tag, d[0], d[1], d[2], d[3], d[4], d[5]);
         }},
        {"B",
         {"t3", "t2", "tf", "tw"},
         [](const std::string& tag, const std::vector<double>& d) {
             return std::make_unique<BoxSectionFlyweight>(tag, d[0], d[1], d[2], d[3]);
         }},
        {"L",
         {"t3", "t2", "tf", "tw"},
         [](const std::string& tag, const std::vector<double>& d) {
             return std::make_unique<AngleSectionFlyweight>(tag, d[0], d[1], d[2], d[3]);
         }},
        {"R",
         {"t3", "t2"},
         [](const std::string& tag, const std::vector<double>& d) {
             return std::make_unique<RectSectionFlyweight>(tag, d[0], d[1]);
         }},
        {"C",
         {"t3", "t2", "tf", "tw"},
         [](const std::string& tag, const std::vector<double>& d) {
             return std::make_unique<ChannelSectionFlyweight>(tag, d[0], d[1], d[2], d[3]);
         }},
        {"T",
         {"t3", "t2", "tf", "tw"},
         [](const std::string& tag, const std::vector<double>& d) {
             return std::make_unique<TeeSectionFlyweight>(tag, d[0], d[1], d[2], d[3]);
         }},
        {"2C",
         {"t3", "t2", "tf", "tw", "s"},
         [](const std::string& tag, const std::vector<double>& d) {
             return std::make_unique<DbChannelSectionFlyweight>(tag, d[0], d[1], d[2], d[3], d[4]);
         },
         true},
    };
    return rows;
}

// The pipe and the solid circle share the word "P"; the line's token count tells them apart.
const ShapeRow kPipe{"P", {"t3", "tw"}, [](const std::string& tag, const std::vector<double>& d) {
                         return std::make_unique<PipeSectionFlyweight>(tag, d[0], d[1]);
                     }};
const ShapeRow kCircle{"P", {"t3"}, [](const std::string& tag, const std::vector<double>& d) {
                           return std::make_unique<CircleSectionFlyweight>(tag, d[0]);
                       }};

// The elastic section modulus that goes with a second moment given by the file: the kind's own
// ratio S/I (one over its extreme-fibre distance) applied to the file's I. Without a usable
// ratio (dimensions of zero) the modulus is the second moment, as for a general section.
double ModulusFor(double fileI, double kindS, double kindI)
{
    if (kindI == 0.0 || !std::isfinite(kindI) || !std::isfinite(kindS)) return fileI;
    const double modulus = fileI * (kindS / kindI);
    return std::isfinite(modulus) ? modulus : fileI;
}

// A section in the messages of the records passed over.
std::string SectionLabel(const std::string& name)
{
    return name.empty() ? std::string("Section without a name") : "Section " + name;
}

// Why the engine could not take a section line: no material, or an area or a second moment of
// zero (or below); empty when it can.
std::string SectionFault(const std::string& materialName, const MaterialFlyweight* material, const SectionProperties& p)
{
    if (material == nullptr)
        return materialName.empty() ? "no material (MAT=) is given" : "material " + materialName + " does not exist";
    if (!(p[SectionFlyweight::A] > 0.0)) return "its area (A=) is zero or negative";
    if (!(p[SectionFlyweight::Iz] > 0.0) || !(p[SectionFlyweight::Iy] > 0.0))
        return "a second moment (I=) is zero or negative";
    return {};
}

// Why the model file could not give a shape section back as the import made it, empty when it
// can: a dimension that is not a positive finite number, or dimensions whose properties cannot be
// computed or are beyond the model's numbers (the model file's reader names such a section at
// every open and keeps it as read), or moduli scaled to the shape beyond the model's numbers (the
// section would be saved without its engine line). dimensionTexts are the dimensions as the line
// writes them.
std::string ShapeFault(const ShapeRow& row, const ShapeSectionFlyweight& shaped, const std::vector<double>& dimensions,
                       const std::vector<std::string>& dimensionTexts)
{
    for (std::size_t k = 0; k < dimensions.size() && k < row.dimensionNames.size(); ++k)
        if (!std::isfinite(dimensions[k]) || !(dimensions[k] > 0.0))
            return std::string("its dimension ") + row.dimensionNames[k] + " (" + dimensionTexts[k] +
                   ") is not a positive finite number";
    if (!shaped.Computable()) return shaped.ComputationFault();
    if (!shaped.EngineLineHoldable())
        return "its moduli scaled to its shape are beyond the range of the model's numbers";
    return {};
}

// ---------------------------------------------------------------------------------------------
// The older GUI_SECTION form

struct GuiSectionRow {
    const char* typeWord;
    unsigned minimumTokens;
    std::function<std::unique_ptr<ShapeSectionFlyweight>(const std::string& tag, const std::vector<double>& d)> make;
};

const std::vector<GuiSectionRow>& GuiSectionRows()
{
    static const std::vector<GuiSectionRow> rows = {
        {"IShapeSection", 11,
         [](const std::string& tag, const std::vector<double>& d) {
             return std::make_unique<IShapeSectionFlyweight>(tag, d[0], d[1], d[2], d[3], d[4], d[5]);
         }},
        {"BoxSection", 9,
         [](const std::string& tag, const std::vector<double>& d) {
             return std::make_unique<BoxSectionFlyweight>(tag, d[0], d[1], d[2], d[3]);
         }},
        {"PipeSection", 7,
         [](const std::string& tag, const std::vector<double>& d) {
             return std::make_unique<PipeSectionFlyweight>(tag, d[0], d[1]);
         }},
        {"AngleSection", 9,
         [](const std::string& tag, const std::vector<double>& d) {
             return std::make_unique<AngleSectionFlyweight>(tag, d[0], d[1], d[2], d[3]);
         }},
        {"RectSection", 7,
         [](const std::string& tag, const std::vector<double>& d) {
             return std::make_unique<RectSectionFlyweight>(tag, d[0], d[1]);
         }},
        {"ChannelSection", 9,
         [](const std::string& tag, const std::vector<double>& d) {
             return std::make_unique<ChannelSectionFlyweight>(tag, d[0], d[1], d[2], d[3]);
         }},
    };
    return rows;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The default steel surface

void ReadSAP7XX::ReadInteractionSurface()
{
    // Offered for the user to assign; a surface of the tag already kept stays as it is.
    auto surface =
        std::make_unique<SteelInteractionSurface>("SCOL", 1.0, 0.15, -1.0, 0.15, 1.0, 0.4, -1.0, 0.4, 2.0, 2.0);
    if (interactionSurfaceDB->Add(surface.get())) surface.release();
    AdvanceProgress();
}

// ---------------------------------------------------------------------------------------------
// MATERIAL: a NAME line, then the property line right after it

void ReadSAP7XX::ReadMaterial()
{
    // E, Nu, SHR, fyt and fyc keep the values of the material read before when a line leaves
    // them out.
    for (const unsigned line : LinesOf("MATERIAL")) {
        currentLine = line;
        const std::string& first = Token(line, 0);
        if (Contains(first, "MATERIAL") || !Contains(first, "NAME")) continue;
        const std::string tag(TextFrom(first, 6));
        TakeName(tag);

        // The property line: E= in the second token, U= in the third, FY= in the fifth.
        const unsigned next = line + 1;
        if (next >= LineCount() || TokenCount(next) < 3) {
            PassOver(line, (tag.empty() ? std::string("Material without a name") : "Material " + tag) +
                               " has no property line!");
            continue;
        }
        currentLine = next;
        if (Contains(Token(next, 1), "E=")) E = ToDoubleStrict(TextFrom(Token(next, 1), 3));
        if (Contains(Token(next, 2), "U=")) Nu = ToDoubleStrict(TextFrom(Token(next, 2), 3));
        const unsigned count = TokenCount(next);
        if (count == 5 && Contains(Token(next, 4), "FY=")) {
            fyt = fyc = ToDoubleStrict(TextFrom(Token(next, 4), 4));
            SHR = 0.02;
        }
        if (count != 4 && count != 5) continue;

        // A material without a name, and one named "0", which the model file reads as none (it
        // could never be assigned), take a free name; the file's name stands for the first of
        // them. A second material "0" is a repeated tag.
        std::string modelTag = tag;
        const bool readAsNone = tag == RecordText::TagReadAsNone;
        if (tag.empty() || readAsNone) {
            if (readAsNone && materialNames.count(tag) != 0) continue;
            modelTag =
                FreeName("MAT", [this](const std::string& name) { return materialFactory->Find(name) != nullptr; });
            materialNames.try_emplace(tag, modelTag);
            const std::string where = " of line " + std::to_string(FileLineNumber(line));
            AddNote(readAsNone
                        ? "Material 0" + where + ": the model file reads \"0\" as none; it is imported as " + modelTag
                        : "Material" + where + " has no name; it is imported as " + modelTag);
        }

        std::unique_ptr<MaterialFlyweight> material;
        if (count == 4)
            material = std::make_unique<ElasticFlyweight>(modelTag, E, Nu);
        else
            material = std::make_unique<BilinearFlyweight>(modelTag, E, SHR, fyt, fyc, Nu);
        material->SetUnits(unitControlCenter->CloneForceUnit(), unitControlCenter->CloneLengthUnit());
        if (materialFactory->Add(material.get())) material.release();
    }
    currentLine = NoLine;
    AdvanceProgress();
}

// ---------------------------------------------------------------------------------------------
// FRAME SECTION: one line per section

void ReadSAP7XX::ReadSection()
{
    passedOverSections.clear();
    // The names of the sections made so far, and the general sections, stored after the shapes.
    std::unordered_set<std::string> made;
    std::vector<std::unique_ptr<SectionFlyweight>> general;
    // The general sections are stored when the lines are read, also when a line stops the read:
    // the sections of the lines before it stay.
    const auto storeGeneral = [this, &general] {
        for (std::unique_ptr<SectionFlyweight>& section : general) {
            if (sectionFactory->Add(section.get()))
                section.release();
            else if (currentSection == section.get())
                currentSection = nullptr;
        }
        general.clear();
    };
    // The name, shape word and material name are kept from line to line when a line leaves
    // them out; the eight properties start from 0 on every line.
    try {
        for (const unsigned line : LinesOf("FRAME SECTION")) {
            currentLine = line;
            const unsigned count = TokenCount(line);
            if (count == 2) continue;

            sectionProperties.fill(0.0);
            SectionProperties& p = sectionProperties;
            bool complete = true;
            for (unsigned k = 0; k < count && complete; ++k) {
                const std::string& token = Token(line, k);
                if (Contains(token, "NAME")) {
                    sectionName = TextFrom(token, 6);
                    TakeName(sectionName);
                } else if (Contains(token, "SH=")) {
                    shapeWord = TextFrom(token, 4);
                } else if (Contains(token, "MAT=")) {
                    materialName = TextFrom(token, 5);
                } else if (Contains(token, "A=")) {
                    p[SectionFlyweight::A] = ToDoubleStrict(TextFrom(token, 3));
                } else if (Contains(token, "J=")) {
                    p[SectionFlyweight::J] = ToDoubleStrict(TextFrom(token, 3));
                } else if (Contains(token, "I=")) {
                    if (k + 1 >= count) {
                        PassOver(line, SectionLabel(sectionName) + ": I= needs two values!");
                        passedOverSections.insert(sectionName);
                        complete = false;
                        break;
                    }
                    p[SectionFlyweight::Iz] = ToDoubleStrict(TextFrom(token, 3));
                    p[SectionFlyweight::Iy] = ToDoubleStrict(Token(line, k + 1));
                    p[SectionFlyweight::Sz] = p[SectionFlyweight::Iz];
                    p[SectionFlyweight::Sy] = p[SectionFlyweight::Iy];
                } else if (Contains(token, "AS=")) {
                    if (k + 1 >= count) {
                        PassOver(line, SectionLabel(sectionName) + ": AS= needs two values!");
                        passedOverSections.insert(sectionName);
                        complete = false;
                        break;
                    }
                    p[SectionFlyweight::Avy] = ToDoubleStrict(TextFrom(token, 4));
                    p[SectionFlyweight::Avz] = ToDoubleStrict(Token(line, k + 1));
                }
            }
            if (!complete) continue;

            // The kind of the shape word; the general section for any other word.
            const ShapeRow* row = nullptr;
            if (SameName(shapeWord, "P")) {
                if (count == 5 || count == 11)
                    row = &kPipe;
                else if (count == 4 || count == 10)
                    row = &kCircle;
                else
                    continue;
            } else {
                for (const ShapeRow& candidate : ShapeRows())
                    if (SameName(shapeWord, candidate.word)) {
                        row = &candidate;
                        break;
                    }
            }

            std::vector<double> dimensions;
            std::vector<std::string> dimensionTexts;
            if (row != nullptr) {
                if (3 + row->DimensionCount() > count) {
                    PassOver(line, SectionLabel(sectionName) + ": shape " + shapeWord + " needs " +
                                       std::to_string(row->DimensionCount()) + " dimensions!");
                    passedOverSections.insert(sectionName);
                    continue;
                }
                // The fourth token carries a two-character key before its first value.
                dimensionTexts.push_back(TextFrom(Token(line, 3), 3));
                dimensions.push_back(ToDoubleStrict(dimensionTexts.back()));
                for (unsigned k = 1; k < row->DimensionCount(); ++k) {
                    dimensionTexts.push_back(Token(line, 3 + k));
                    dimensions.push_back(ToDouble(dimensionTexts.back()));
                }
            }
            // A section without a material, or without area or stiffness, would stop the engine on
            // the saved model: it is named now, with the members that use it.
            const auto renamed = materialNames.find(materialName);
            MaterialFlyweight* material =
                materialFactory->Find(renamed == materialNames.end() ? materialName : renamed->second);
            if (const std::string fault = SectionFault(materialName, material, p); !fault.empty()) {
                PassOver(line, SectionLabel(sectionName) + ": " + fault + "; the section is not imported");
                passedOverSections.insert(sectionName);
                continue;
            }

            // The first line of a name holds; a section without a name takes a free one, and the
            // empty name stands for the first of them.
            std::string tag = sectionName;
            if (tag.empty()) {
                tag = FreeName("SEC", [this, &made](const std::string& name) {
                    return made.count(name) != 0 || sectionFactory->Find(name) != nullptr;
                });
                sectionNames.try_emplace(sectionName, tag);
                AddNote("Section of line " + std::to_string(FileLineNumber(line)) + " has no name; it is imported as " +
                        tag);
            } else if (made.count(tag) != 0 || sectionFactory->Find(tag) != nullptr) {
                currentSection = nullptr;
                continue;
            }
            made.insert(tag);

            std::unique_ptr<SectionFlyweight> section;
            bool shapeKept = false;
            if (row != nullptr) {
                std::unique_ptr<ShapeSectionFlyweight> shaped = row->make(tag, dimensions);

                // The file's properties stand over the computed ones; the moduli follow the file's
                // second moments with the shape's own extreme-fibre distances.
                SectionProperties own = p;
                RescaleSectionModuli(own, shaped->properties);
                shaped->properties.assign(own.begin(), own.end());
                // A shape the model file could not give back is imported as the general section
                // of its engine line, as the model file would then take it, with the line's
                // properties: the engine runs the same section, and the save opens without a
                // note. It is named, with its dimensions.
                if (const std::string fault = ShapeFault(*row, *shaped, dimensions, dimensionTexts); fault.empty()) {
                    section = std::move(shaped);
                    shapeKept = true;
                } else {
                    std::string written;
                    for (const std::string& text : dimensionTexts) written += (written.empty() ? "" : " ") + text;
                    AddNote("Section " + tag + " of line " + std::to_string(FileLineNumber(line)) + " (shape " +
                            shapeWord + ", dimensions " + written + "): " + fault +
                            "; it is imported as a general section with the line's properties");
                }
            }
            if (!shapeKept) {
                // The general section, and the double channel, whose engine line is a general one;
                // the other shapes' engine line has a material per hinge.
                if (row == nullptr || row->usesBaseMaterial)
                    section = std::make_unique<BCSectionFlyweight>(tag, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
                else
                    section =
                        std::make_unique<BCSectionThirdFlyweight>(tag, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
            }
            section->SetLengthUnit(unitControlCenter->CloneLengthUnit());

            // A double channel made a general section is made as the model file gives it back
            // from its engine line, which names the base material alone.
            const bool inPlaceOfDoubleChannel = !shapeKept && row != nullptr && row->usesBaseMaterial;
            if (!inPlaceOfDoubleChannel)
                for (int slot = 0; slot < SectionFlyweight::HingeSlotCount; ++slot)
                    section->SetHingeMaterial(static_cast<SectionFlyweight::HingeSlot>(slot), material);
            // The kinds whose engine line names the base material (the general section and the
            // double channel) get it too, so the saved model names the material it runs with.
            if (row == nullptr || row->usesBaseMaterial) section->SetMaterial(material);

            // The model file gives the shape sections back before the general ones: the general
            // ones are stored after the last line, so that a saved import saves again as it was.
            currentSection = section.get();
            if (!shapeKept)
                general.push_back(std::move(section));
            else if (sectionFactory->Add(section.get()))
                section.release();
            else
                currentSection = nullptr;  // refused: it leaves its materials on destruction
        }
    } catch (...) {
        storeGeneral();
        throw;
    }
    currentLine = NoLine;
    storeGeneral();
    AdvanceProgress();
}

// ---------------------------------------------------------------------------------------------
// Model-file forms kept by the s2k reader

void ReadSAP7XX::ReadRigidEndZone()
{
    for (const unsigned line : LinesOf("RIGIDENDZONE")) {
        currentLine = line;
        const unsigned count = TokenCount(line);
        if (count < 3) {
            PlatformUi::Current().ShowMessage("Failure of Rigid End Zone Initialization!");
            PassOver(line, "Failure of Rigid End Zone Initialization!");
            continue;
        }
        // Xi, Xj, Yi, Yj, Zi, Zj; a missing one is 0.
        std::vector<double> offsetI(3, 0.0), offsetJ(3, 0.0);
        for (unsigned axis = 0; axis < 3; ++axis) {
            const unsigned i = 2 + 2 * axis, j = 3 + 2 * axis;
            if (i < count) offsetI[axis] = ToDouble(Token(line, i));
            if (j < count) offsetJ[axis] = ToDouble(Token(line, j));
        }
        auto zone = std::make_unique<REZ>(Token(line, 1), offsetI, offsetJ);
        if (rezFactory->Add(zone.get())) zone.release();
    }
    currentLine = NoLine;
}

void ReadSAP7XX::ReadGUISection()
{
    for (const unsigned line : LinesOf("GUI_SECTION")) {
        currentLine = line;
        const GuiSectionRow* row = nullptr;
        for (const GuiSectionRow& candidate : GuiSectionRows())
            if (SameName(Token(line, 1), candidate.typeWord)) {
                row = &candidate;
                break;
            }
        if (row == nullptr) continue;
        const unsigned count = TokenCount(line);
        if (count < row->minimumTokens) {
            const std::string message = std::string(row->typeWord) + " data is lack!";
            PlatformUi::Current().ShowMessage(message);
            PassOver(line, message);
            continue;
        }
        std::vector<double> dimensions;
        for (unsigned k = 5; k < row->minimumTokens; ++k) dimensions.push_back(ToDouble(Token(line, k)));
        std::unique_ptr<SectionFlyweight> section = row->make(Token(line, 2), dimensions);
        section->SetLengthUnit(unitControlCenter->CloneLengthUnit());
        section->SetMaterial(materialFactory->Find(Token(line, 3)));
        section->SetInteractionSurface(interactionSurfaceDB->Find(Token(line, 4)));
        if (sectionFactory->Add(section.get())) section.release();
    }
    currentLine = NoLine;
}

// ---------------------------------------------------------------------------------------------
// Section moduli of a shape section

void ReadSAP7XX::RescaleSectionModuli(SectionProperties& properties, const std::vector<double>& kind)
{
    if (kind.size() < SectionFlyweight::PropertyCount) return;
    properties[SectionFlyweight::Sz] =
        ModulusFor(properties[SectionFlyweight::Iz], kind[SectionFlyweight::Sz], kind[SectionFlyweight::Iz]);
    properties[SectionFlyweight::Sy] =
        ModulusFor(properties[SectionFlyweight::Iy], kind[SectionFlyweight::Sy], kind[SectionFlyweight::Iy]);
}

namespace {

constexpr double kModuliPi = 3.141596;

// One rectangle of a shape stacked up its depth, centred on the vertical axis: its width and
// height, and the height of its bottom edge.
struct Layer {
    double width;
    double height;
    double bottom;
};

// The integral of |y - axis| over [from, to].
double DistanceIntegral(double from, double to, double axis)
{
    if (axis <= from) return ((to - axis) * (to - axis) - (from - axis) * (from - axis)) / 2;
    if (axis >= to) return ((axis - from) * (axis - from) - (axis - to) * (axis - to)) / 2;
    return ((axis - from) * (axis - from) + (to - axis) * (to - axis)) / 2;
}

struct Moduli {
    double iz = 0, iy = 0, sz = 0, sy = 0, zz = 0, zy = 0;
};

// Rectangles stacked from the bottom, each centred on the vertical axis (a rectangle, an I shape).
Moduli OfLayers(const std::vector<Layer>& layers)
{
    double area = 0, moment = 0, depth = 0, widest = 0;
    for (const Layer& l : layers) {
        area += l.width * l.height;
        moment += l.width * l.height * (l.bottom + l.height / 2);
        depth = std::max(depth, l.bottom + l.height);
        widest = std::max(widest, l.width);
    }
    const double centroid = moment / area;
    Moduli m;
    // The plastic axis: the height below which half the area lies.
    double below = 0, plastic = 0;
    for (const Layer& l : layers) {
        const double a = l.width * l.height;
        if (below + a >= area / 2) {
            plastic = l.bottom + (area / 2 - below) / l.width;
            break;
        }
        below += a;
    }
    for (const Layer& l : layers) {
        const double offset = l.bottom + l.height / 2 - centroid;
        m.iz += l.width * l.height * l.height * l.height / 12 + l.width * l.height * offset * offset;
        m.iy += l.height * l.width * l.width * l.width / 12;
        m.zz += l.width * DistanceIntegral(l.bottom, l.bottom + l.height, plastic);
        m.zy += l.height * l.width * l.width / 4;
    }
    m.sz = m.iz / std::max(centroid, depth - centroid);
    m.sy = m.iy / (widest / 2);
    return m;
}

// An outer rectangle B x D less the inner b x d, both centred (a box).
Moduli OfHollowRectangle(double D, double B, double d, double b)
{
    Moduli m;
    m.iz = (B * D * D * D - b * d * d * d) / 12;
    m.iy = (D * B * B * B - d * b * b * b) / 12;
    m.sz = 2 * m.iz / D;
    m.sy = 2 * m.iy / B;
    m.zz = (B * D * D - b * d * d) / 4;
    m.zy = (D * B * B - d * b * b) / 4;
    return m;
}

std::optional<Moduli> ModuliOfShape(const std::string& shape, const std::vector<double>& dimensions)
{
    const auto needs = [&dimensions](std::size_t count) {
        if (dimensions.size() < count) return false;
        for (std::size_t k = 0; k < count; ++k)
            if (!std::isfinite(dimensions[k]) || dimensions[k] <= 0) return false;
        return true;
    };
    const std::string word = Format::NameKey(shape);
    if (word == "R") {
        if (!needs(2)) return std::nullopt;
        return OfLayers({{dimensions[1], dimensions[0], 0}});
    }
    if (word == "I" || word == "W") {
        if (!needs(4)) return std::nullopt;
        const double D = dimensions[0], top = dimensions[1], tf = dimensions[2], tw = dimensions[3];
        double bottom = top, tfb = tf;
        if (dimensions.size() >= 6) {
            if (!needs(6)) return std::nullopt;
            bottom = dimensions[4];
            tfb = dimensions[5];
        }
        if (tf + tfb >= D || tw > top || tw > bottom) return std::nullopt;
        return OfLayers({{bottom, tfb, 0}, {tw, D - tf - tfb, tfb}, {top, tf, D - tf}});
    }
    if (word == "P") {
        if (!needs(1)) return std::nullopt;
        const double D = dimensions[0];
        double d = 0;
        if (dimensions.size() >= 2) {
            if (!needs(2) || 2 * dimensions[1] > D) return std::nullopt;
            d = D - 2 * dimensions[1];
        }
        Moduli m;
        m.iz = m.iy = kModuliPi * (D * D * D * D - d * d * d * d) / 64;
        m.sz = m.sy = 2 * m.iz / D;
        m.zz = m.zy = (D * D * D - d * d * d) / 6;
        return m;
    }
    if (word == "B" || word == "T") {
        if (!needs(4)) return std::nullopt;
        const double D = dimensions[0], B = dimensions[1], tf = dimensions[2], tw = dimensions[3];
        if (2 * tf >= D || 2 * tw >= B) return std::nullopt;
        return OfHollowRectangle(D, B, D - 2 * tf, B - 2 * tw);
    }
    return std::nullopt;
}

}  // namespace

void ReadSAP7XX::ComputeSectionModuli(const std::string& shape, const std::vector<double>& dimensions, float& iz,
                                      float& iy, float& sz, float& sy, float& zz, float& zy)
{
    const Moduli m = ModuliOfShape(shape, dimensions).value_or(Moduli{});
    iz = static_cast<float>(m.iz);
    iy = static_cast<float>(m.iy);
    sz = static_cast<float>(m.sz);
    sy = static_cast<float>(m.sy);
    zz = static_cast<float>(m.zz);
    zy = static_cast<float>(m.zy);
}
