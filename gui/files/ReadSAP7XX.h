#pragma once

#include "files/AbsReader.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class LineElement;
class SectionFlyweight;

// The reader of foreign text models (SAP7XX, "*.s2k"): tables opened by a header line, keyword
// tokens such as "LENGTH=", "NAME", "SH=". ReadFile reads the whole file into memory first (up to
// and including the first line whose first token begins with "END" in any case), then files the
// lines under their tables and runs the read steps in one fixed order under the family's step
// names. No echo log is written. After the read the title and the first line are "SAP7XX".
//
// The reader takes the keyword form of the s2k file (tables such as "JOINT" of lines like
// "1  X=0  Y=0  Z=0"). A file that gives no model is refused before any store is touched, with one
// message, and the model held before stays: a file in the table form (a "TABLE:" header, or lines
// of "Key=Value" pairs with mixed-case keys outside the tables read here), which is not read, and
// a file without a JOINT line to make a joint of (a binary file, a form not read, an empty table).
//
// Names are taken as written, with three exceptions, each named in a note (ReadResult::notes,
// shown after the records passed over): NUL bytes are dropped from every line read ("NUL bytes
// dropped from line 7"); a material or section without a name, and a material named "0" (which
// the model file reads as none), get a free name, "MAT<n>" or "SEC<n>" with the smallest n >= 1
// that is no token of the file (nor the text after a token's "=") and no record's tag. The file's
// own name then stands for the new one: a section's "MAT=0" or empty "MAT=", a member's empty
// "SEC=" name the first record so renamed.
//
// Sections are stored shape sections first, then general ones, each in file order: the order in
// which the model file gives them back, so that a saved import saves again as it was. A shape
// section the model file could not give back as a shape (a dimension that is not a positive
// finite number, properties its dimensions do not give or give beyond the model's numbers) is
// imported as the general section of its engine line, with the line's properties, as the model
// file then takes it, and named in a note ("Section S1 of line 9 (shape R, dimensions 0.5 0):
// its dimension t2 (0) is not a positive finite number; it is imported as a general section with
// the line's properties").
//
// The file's axes are Z-up, the model's Y-up: a file point (X, Y, Z) is the model point
// (X, Z, -Y). Numbers are taken in the file's units, which the SYSTEM table names.
//
// The step operations live in the source files of their tables:
//   ReadSAP7XX.cpp            the driver, the lines, the table index, the units
//   ReadSAP7XXProperties.cpp  surface, MATERIAL, FRAME SECTION (and the operations outside the order)
//   ReadSAP7XXJoints.cpp      JOINT, RESTRAINT, grid, MASS, CONSTRAINT
//   ReadSAP7XXElements.cpp    FRAME, SHELL
//
// What a step may rely on and must do:
//   - TableLines(name) lists the stored lines of a table in file order, its header line first
//     (and the header of every further appearance of the table); Token/TokenCount never read
//     past a line.
//   - currentLine is set to the stored line being read, so that a failing step names its line.
//   - A number that must be one is read with ToDoubleStrict (ReaderError otherwise, which stops
//     the read and brings the model held before back); ToDouble takes the leading number.
//   - A record that cannot be taken (too few tokens, a joint that does not exist, a label used
//     twice, ...) is passed over with PassOver(line, what): the read goes on, and the main window
//     names every such record, with its file line, in one message after the import.
//   - A counted step ends with AdvanceProgress().
class ReadSAP7XX : public AbsReader {
public:
    ReadSAP7XX();
    ~ReadSAP7XX() override;

    // ---- the read operations of the base ----
    void ReadUnit() override;
    void ReadRigidEndZone() override;
    void ReadInteractionSurface() override;
    void ReadMaterial() override;
    void ReadSection() override;
    void ReadGUISection() override;
    void ReadNodalLoad() override;
    void ReadGridDB() override;
    void ReadNodeDB() override;
    void ReadJointElement() override;
    void ReadNodalMass() override;
    void ReadFEF() override;
    void ReadElementDB() override;
    void ReadAnalysis() override;
    void ReadConstraintDB() override;
    void ReadForceGpDB() override;
    void ReadEnergyGpDB() override;
    void ReadNodeLoadDB() override;
    void ReadNodalLinearSpring() override;
    void ReadBeamColumnElement() override;
    void ReadTrussElementWithSection() override;
    void ReadTrussElement() override;
    void ReadDamperElement() override;
    void ReadVDElement() override;
    void ReadPanelElement() override;
    void SetCommandIndex() override;
    void DumpCommandIndex() override;
    void SetElementCommandIndex() override;
    void DumpElementCommandIndex() override;
    void ReadElementLoadCase() override;
    void ReadOutputSettingCommand() override;
    void ReadNodalAbsRespCommand() override;
    void ReadNodalRelRespCommand() override;
    bool ReadNodeDOF(Node* node) override;
    void ReadRestraint() override;
    void ReadInclinedPlane() override;
    virtual void TextHook(const std::string& text);
    ReadResult ReadFile(const std::string& path) override;
    void ReadLines(TokenLines& tokenLines, std::vector<unsigned>& tokenCounts, unsigned& lineCount) override;

    // ---- the operations of this reader ----
    // SHELL lines to areas; run last, under the step name "ReadFEF".
    virtual void ReadShellAreas();
    // The elastic moduli Sz and Sy of a shape section whose second moments the file gives:
    // properties holds the file's eight (SectionFlyweight::Property order) and kind those the
    // section kind computed from its dimensions; each modulus becomes I(file) x S(kind) / I(kind),
    // the file's second moment over the shape's own extreme-fibre distance, and stays I(file)
    // where the kind gives no finite ratio (a dimension of zero). ReadSection uses it.
    static void RescaleSectionModuli(std::array<double, 8>& properties, const std::vector<double>& kind);

    // The section properties of a shape from its dimensions, in the dimensions' units: the second
    // moments Iz, Iy, the elastic moduli Sz, Sy and the plastic moduli Zz, Zy. z is the strong
    // axis (across the depth t3), y the weak one (across the width t2). The shape word is taken
    // without regard to case; the dimensions are those of the FRAME SECTION line, in file order:
    //   "R"        t3, t2                    rectangle D x B:
    //                                        Iz = B D^3 / 12, Sz = B D^2 / 6, Zz = B D^2 / 4
    //                                        (about y the same with B and D exchanged)
    //   "I", "W"   t3, t2, tf, tw[, t2b, tfb] I shape of depth D, top flange t2 x tf, web tw and
    //                                        bottom flange t2b x tfb (t2 x tf when not given):
    //                                        flanges and web as rectangles stacked up the depth;
    //                                        Iz about the centroid (parallel axes), Sz = Iz / the
    //                                        farther extreme fibre, Zz = sum of |A_i| x distance
    //                                        from the axis that halves the area (plastic axis);
    //                                        Iy = sum h b^3 / 12, Sy = Iy / (widest b / 2),
    //                                        Zy = sum h b^2 / 4 (every part centred on the web)
    //   "P"        t3[, tw]                  circle of diameter D, hollow with wall tw (d = D - 2 tw):
    //                                        I = pi (D^4 - d^4) / 64, S = 2 I / D,
    //                                        Z = (D^3 - d^3) / 6, the same about both axes
    //   "B", "T"   t3, t2, tf, tw            box D x B with flanges tf and two webs tw, the inside
    //                                        (B - 2 tw) x (D - 2 tf) taken away:
    //                                        Iz = (B D^3 - b d^3) / 12, Sz = 2 Iz / D,
    //                                        Zz = (B D^2 - b d^2) / 4 (about y exchanged)
    // pi is taken as 3.141596. Dimensions past those listed are not read. An unknown shape word,
    // too few dimensions, a dimension that is not a positive finite number, or parts that do not
    // fit (flanges as deep as the shape, a web wider than a flange, a wall over half the
    // diameter) give six zeros. Nothing in the s2k read calls it.
    static void ComputeSectionModuli(const std::string& shape, const std::vector<double>& dimensions, float& iz,
                                     float& iy, float& sz, float& sy, float& zz, float& zy);

    // ---- the form of the file ----
    // Why the file gives no model, in the one message the user sees ("<path> is an s2k file in
    // the table form ...", "... no joints ..."); empty when it is read. Needs the table index.
    std::string Refusal(const std::string& path) const;
    // The stored line that shows the table form, NoLine when none does.
    unsigned TableFormLine() const;
    // Whether a JOINT line makes a joint (a line of exactly four tokens after the table's header).
    bool HasJointLines() const;

    // ---- the tables ----
    // The tables the reader files, by their names as the file writes them (case-sensitive).
    static constexpr std::array<std::string_view, 11> kTables = {"SYSTEM", "JOINT",    "RESTRAINT",     "CONSTRAINT",
                                                                 "MASS",   "MATERIAL", "FRAME SECTION", "SHELL SECTION",
                                                                 "FRAME",  "LOAD",     "SHELL"};
    // The stored lines of a table in file order, header lines included; empty when it has none.
    const std::vector<unsigned>& TableLines(std::string_view table) const { return LinesOf(table); }

    // ---- records passed over ----
    struct PassedOverRecord {
        unsigned fileLine;  // the 1-based line of the file
        std::string what;   // why the record was not taken
    };
    // Files a record of stored line `line` as passed over.
    void PassOver(unsigned line, std::string what);
    const std::vector<PassedOverRecord>& PassedOver() const { return passedOver; }
    // One message naming every record passed over, then each note on a line of its own after
    // the path ("<path>: NUL bytes dropped from line 7"): empty when there is neither.
    std::string PassedOverText(const std::string& path) const;
    // What the read took otherwise than written, one sentence each naming its line.
    const std::vector<std::string>& Notes() const { return notes; }

    // ---- tokens and numbers ----
    // The token's text from its position-th character on (counted from 1, as "from the 8th
    // character"); empty when the token is shorter.
    static std::string TextFrom(std::string_view token, std::size_t position);
    static bool Contains(std::string_view token, std::string_view key)
    {
        return token.find(key) != std::string_view::npos;
    }
    // A decimal number that must be the whole text (blanks around it allowed): optional sign,
    // digits with an optional point, optional exponent. Anything else, an empty text included,
    // and a number the model's single-precision stores cannot hold raise ReaderError.
    static double ToDoubleStrict(std::string_view text);

protected:
    std::vector<PassedOverRecord> passedOver;
    // The file lines that held NUL bytes, dropped as the lines were read.
    std::vector<unsigned> nulLines;

    // A name no token of the file holds and taken(name) refuses: prefix followed by the smallest
    // number from 1. It is held as taken from then on.
    std::string FreeName(std::string_view prefix, const std::function<bool(const std::string&)>& taken);
    // Every token of the file and the text after the "=" of each, gathered when a free name is
    // first needed; with the free names given since.
    std::unordered_set<std::string> fileNames;
    bool fileNamesGathered = false;
    // The file's names of the records imported under a free name ("", "0") to the new names: the
    // first record of each.
    std::unordered_map<std::string, std::string> materialNames;
    std::unordered_map<std::string, std::string> sectionNames;

    // Scratch values of the material step; 0 until a line sets them.
    double E = 0;
    double SHR = 0;
    double fyt = 0;
    double fyc = 0;
    double Nu = 0;

    // Scratch values of the section step.
    std::string sectionName;
    std::string shapeWord;
    std::string materialName;
    // Area, Iz, Iy, J, Sz, Sy, Avy, Avz (SectionFlyweight::Property order); reset for each line.
    std::array<double, 8> sectionProperties{};
    SectionFlyweight* currentSection = nullptr;
    // The names of the section lines passed over, so that their members are named too.
    std::unordered_set<std::string> passedOverSections;

    // Working state of the element step.
    LineElement* currentElement = nullptr;
};
