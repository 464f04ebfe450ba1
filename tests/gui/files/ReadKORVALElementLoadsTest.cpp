/*
 * Reads short input texts and checks which loads end up on the line elements, under which load
 * cases and with what values. A test hands its lines to Read, fetches an element with Line, picks
 * the composite of a load case by name and compares its children. Loads arrive by two routes:
 * GUI_ElementLoad records name their element and case directly, while ElementLoad lines reach an
 * element through the element-load case that the element names. Load cases and the analysis queue
 * are looked up in shared factories, so these lookups make sense after the read has run.
 */
#include "files/support/ElementReaderFixture.h"
#include "model/CompositeElementLoad.h"
#include "model/LoadCaseFactory.h"
#include "records/AnalysisFactory.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Loads are held in two levels: an element has one composite per load case, and the composite has
// one child per load. The two helpers step down these levels so that the tests can compare plain
// values.
class ReadKORVALElementLoads : public ElementReaderFixture {
protected:
    // The composite of a case on an element, or null.
    static const ElementLoad* CompositeOf(const LineElement* element, const std::string& caseName)
    {
        // The first load with exactly this name is returned; letter case counts here. The element
        // goes on owning it, so the pointer must not outlive the element.
        for (const auto& load : element->elementLoads)
            if (load->name == caseName) return load.get();
        return nullptr;
    }
    // Collects plain pointers to the children in the composite's own order, so that a test can
    // check their count and index them. The composite must not be null, and it must outlive the
    // returned pointers.
    static std::vector<const ElementLoad*> Children(const ElementLoad* composite)
    {
        std::vector<const ElementLoad*> children;
        for (auto it = composite->Begin(); it != composite->End(); ++it) children.push_back(it->get());
        return children;
    }
    // Beam B3 from N1 to N2 (6 long), as a save writes it where no gravity analysis takes its
    // loads to the engine: naming no element-load case.
    static constexpr const char* BeamB3 = "Element  BeamColumn   B3 N1 N2 S1 0 0 1 0 0 0  0  0   \n";
};

TEST_F(ReadKORVALElementLoads, RecordsAsWritten)
{
    // The type words of the file are not the ones the loads report: UniformElementLoad comes back
    // as UNIFORMLOAD and PointElementLoad as POINTLOAD. The empty line at the end must do no harm.
    ASSERT_TRUE(Read(std::string(BeamB3) + "GUI_ElementLoad FEF DL  B3   UniformElementLoad LOAD_DIR_GY -2\n"
                                           "GUI_ElementLoad FEF LL  B3    PointElementLoad  LOAD_DIR_LY -5  0.5\n"
                                           "\n")
                    .completed);
    LineElement* b3 = Line("B3");
    ASSERT_NE(b3, nullptr);
    ASSERT_EQ(b3->elementLoads.size(), 2u);

    // Found by name and not by index, so the test does not depend on the order in which the
    // element lists its cases.
    const ElementLoad* dl = CompositeOf(b3, "DL");
    ASSERT_NE(dl, nullptr);
    const auto dlChildren = Children(dl);
    ASSERT_EQ(dlChildren.size(), 1u);
    EXPECT_EQ(dlChildren[0]->type, "UNIFORMLOAD");
    EXPECT_EQ(dlChildren[0]->name, "DL");
    EXPECT_EQ(dlChildren[0]->direction, "LOAD_DIR_GY");
    EXPECT_EQ(dlChildren[0]->value, -2.0F);
    // w = -2 along global Y on a level beam of 6: wL/2 = 6 up at each end, wL^2/12 = 6.
    const std::vector<double> fef = {0, 6, 0, 0, 0, 6, 0, 6, 0, 0, 0, -6};
    // The forces are read from the composite, not from its child. Six values stand for each end:
    // entries 1 and 7 are the vertical forces, 2 * 6 / 2 = 6, and entries 5 and 11 the end
    // moments, 2 * 36 / 12 = 6 with opposite signs. The size is asserted first because the loop
    // indexes twelve values.
    ASSERT_EQ(dl->fixedEndForces.size(), 12u);
    for (std::size_t k = 0; k < 12; ++k) EXPECT_NEAR(dl->fixedEndForces[k], fef[k], 1e-9) << k;

    const ElementLoad* ll = CompositeOf(b3, "LL");
    ASSERT_NE(ll, nullptr);
    const auto llChildren = Children(ll);
    ASSERT_EQ(llChildren.size(), 1u);
    EXPECT_EQ(llChildren[0]->type, "POINTLOAD");
    EXPECT_EQ(llChildren[0]->direction, "LOAD_DIR_LY");
    EXPECT_EQ(llChildren[0]->value, -5.0F);
    EXPECT_EQ(llChildren[0]->position, 0.5F);

    // The cases exist and list the element; the engine's lines made nothing more.
    LoadCaseFactory* cases = LoadCaseFactory::Instance();
    ASSERT_NE(cases->LookUp("DL"), nullptr);
    ASSERT_NE(cases->LookUp("LL"), nullptr);
    // Comparing the whole list also shows that the element is entered once and that no other
    // element is in the case.
    EXPECT_EQ(cases->LookUp("DL")->lineElements, std::vector<LineElement*>{b3});
    EXPECT_EQ(cases->LookUp("Default_Load_Case"), nullptr);
    EXPECT_TRUE(reader.ErrorLog().empty());
}

TEST_F(ReadKORVALElementLoads, LoadsOfOneCaseOnOneElementShareAComposite)
{
    // The two records differ in type, direction and value; sharing the case name DL and the
    // element B3 is enough to bring them together.
    ASSERT_TRUE(Read(std::string(BeamB3) + "GUI_ElementLoad FEF DL  B3   UniformElementLoad LOAD_DIR_GY -2\n"
                                           "GUI_ElementLoad FEF DL  B3    PointElementLoad  GRAVITY 4  0.25\n")
                    .completed);
    LineElement* b3 = Line("B3");
    // Two records give one entry on the element. The second record has to join the composite of
    // the first, and the children keep the order of the file.
    ASSERT_EQ(b3->elementLoads.size(), 1u);
    const auto children = Children(CompositeOf(b3, "DL"));
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]->type, "UNIFORMLOAD");
    EXPECT_EQ(children[1]->type, "POINTLOAD");
    EXPECT_EQ(children[1]->position, 0.25F);
}

TEST_F(ReadKORVALElementLoads, DirectionCodes)
{
    // Codes 0 to 7 turn into direction words. A token outside that range, here 9, and a token that
    // is already a word are kept as they stand.
    const std::vector<std::pair<std::string, std::string>> codes = {
        {"0", "USER_DEFINED_IN_LOCAL"}, {"1", "LOAD_DIR_LX"}, {"2", "LOAD_DIR_LY"},
        {"3", "LOAD_DIR_LZ"},           {"4", "LOAD_DIR_GX"}, {"5", "LOAD_DIR_GY"},
        {"6", "LOAD_DIR_GZ"},           {"7", "GRAVITY"},     {"9", "9"},
        {"LOAD_DIR_GZ", "LOAD_DIR_GZ"}};
    std::string body = BeamB3;
    // Every code gets a case of its own, C0 to C9, since loads of one case would end up in one
    // composite and could no longer be told apart by case name.
    for (std::size_t k = 0; k < codes.size(); ++k)
        body += "GUI_ElementLoad FEF C" + std::to_string(k) + "  B3   UniformElementLoad " + codes[k].first + " 1\n";
    ASSERT_TRUE(Read(body).completed);
    LineElement* b3 = Line("B3");
    for (std::size_t k = 0; k < codes.size(); ++k) {
        const ElementLoad* composite = CompositeOf(b3, "C" + std::to_string(k));
        ASSERT_NE(composite, nullptr) << k;
        // The at() call throws on a composite without children, so an empty one fails the test
        // instead of being read out of bounds.
        EXPECT_EQ(Children(composite).at(0)->direction, codes[k].second) << codes[k].first;
    }
}

TEST_F(ReadKORVALElementLoads, OmittedValuesAndTypeWordsInAnyCase)
{
    // In the user-defined records the first number after the type word is the direction code and
    // the forces follow it: U1 has code 0 and the forces 1 to 4, U2 has code 4 and twelve forces.
    ASSERT_TRUE(Read(std::string(BeamB3) +
                     "GUI_ElementLoad fef P1  B3    pointelementload  LOAD_DIR_LY -5\n"  // no position
                     "GUI_ElementLoad FEF U1  B3    User_Define_FEF  0  1  2  3  4\n"    // four of twelve
                     "GUI_ElementLoad FEF U2  B3    USER_DEFINE_FEF  4  1  2  3  4  5  6  7  8  9  10  11  12  \n")
                    .completed);
    LineElement* b3 = Line("B3");
    // A point load without a position sits at 0.5, the same value that the full record in
    // RecordsAsWritten gives.
    EXPECT_EQ(Children(CompositeOf(b3, "P1")).at(0)->position, 0.5F);
    const ElementLoad* u1 = Children(CompositeOf(b3, "U1")).at(0);
    EXPECT_EQ(u1->type, "USERDEFINE");
    EXPECT_EQ(u1->direction, "USER_DEFINED_IN_LOCAL");
    // Forces left off the end of the line count as zero, so the list has twelve entries however
    // few were written.
    EXPECT_EQ(u1->fixedEndForces, (std::vector<double>{1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0}));
    const ElementLoad* u2 = Children(CompositeOf(b3, "U2")).at(0);
    // Code 4 means LOAD_DIR_GX for a user-defined load too, by the same table that DirectionCodes
    // checks for uniform loads.
    EXPECT_EQ(u2->direction, "LOAD_DIR_GX");
    EXPECT_EQ(u2->fixedEndForces, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(ReadKORVALElementLoads, AreaLoadSharesComeBackOnlyThroughTheDistribution)
{
    // The two case names differ in what follows the prefix GUI_AREA_LOAD_: the first goes on with
    // DL, the second ends there.
    ASSERT_TRUE(Read(std::string(BeamB3) + "GUI_ElementLoad FEF GUI_AREA_LOAD_DL  B3   UniformElementLoad GRAVITY 3\n"
                                           "GUI_ElementLoad FEF GUI_AREA_LOAD_  B3   UniformElementLoad GRAVITY 4\n")
                    .completed);
    LineElement* b3 = Line("B3");
    // The prefixed record leaves neither a load on the element nor a load case behind, and the
    // read still completes.
    EXPECT_EQ(CompositeOf(b3, "GUI_AREA_LOAD_DL"), nullptr);
    EXPECT_EQ(LoadCaseFactory::Instance()->LookUp("GUI_AREA_LOAD_DL"), nullptr);
    // The bare prefix names an ordinary case.
    ASSERT_NE(CompositeOf(b3, "GUI_AREA_LOAD_"), nullptr);
    // The one load left is that of the bare prefix; a size of 2 would mean that the area share had
    // come in as well.
    EXPECT_EQ(b3->elementLoads.size(), 1u);
}

TEST_F(ReadKORVALElementLoads, RecordsThatCannotBeReadAreSkippedAndLogged)
{
    // The numbers beside the lines are those of the log's INDEX. The beam's line has index 2, so
    // the first load record has index 3.
    const ReadResult result =
        Read(std::string(BeamB3) + "GUI_ElementLoad FEF DL  B3   UniformElementLoad\n"            // 3: short
                                   "GUI_ElementLoad FEF DL  B9   UniformElementLoad GRAVITY 1\n"  // 4: no B9
                                   "GUI_ElementLoad FEF LL  B3   WindLoad GRAVITY 1\n"            // 5: type
                                   "GUI_ElementLoad XYZ WL  B3   UniformElementLoad GRAVITY 1\n"  // not FEF
                                   "GUI_ElementLoad FEF DL  B3   UniformElementLoad GRAVITY 2\n");
    ASSERT_TRUE(result.completed);
    // Three records are logged, but the short one alone also opens a message box.
    EXPECT_EQ(ui.messages, std::vector<std::string>{"FEF is lack!"});
    const std::vector<std::string> expected = {"INDEX = [3]:FEF is lack!",
                                               "INDEX = [5]:Unknown element load type WindLoad!",
                                               "INDEX = [4]:Element B9 doesn't exist!"};
    EXPECT_EQ(result.errorLog.at("ReadFEF()"), expected);
    LineElement* b3 = Line("B3");
    ASSERT_NE(CompositeOf(b3, "DL"), nullptr);
    // Three records name case DL. The short one and the one on B9 add nothing to B3, which leaves
    // the last as the single child.
    EXPECT_EQ(Children(CompositeOf(b3, "DL")).size(), 1u);
    // A record whose second word is not FEF is passed over without a log entry; the exact
    // comparison of the log above would show one.
    EXPECT_EQ(CompositeOf(b3, "WL"), nullptr);
}

TEST_F(ReadKORVALElementLoads, EngineFileLoadsReachTheBeamColumnOfTheirCase)
{
    // An element names an element-load case, the ElemLoadCase line lists records with factors, and
    // the ElementLoad lines hold the forces. E1 thus takes F1 and F2, E2 takes F3, and nothing
    // leads to F4.
    ASSERT_TRUE(Read("Element  BeamColumn  E1 N1 N2 S1 0 0 1 E1_ElemCase 1\n"
                     "Element  BeamColumn  E2 N3 N4 S1 0 0 1 E2_ElemCase 1\n"
                     "ElemLoadCase  E1_ElemCase  F1  1.0  F2  1.0\n"
                     "ElemLoadCase  E2_ElemCase  F3  1.0\n"
                     "ElementLoad  FEF  F1  0  1  2  3  4  5  6  7  8  9  10  11  12\n"
                     "ElementLoad  fef  F2  1  1  1\n"
                     "ElementLoad  FEF  F3  global  0  0  5\n"
                     "ElementLoad  FEF  F4  0  9\n")  // named in no element-load case
                    .completed);
    EXPECT_TRUE(ui.messages.empty());
    // The loads of each record stand under a load case of its name.
    LoadCaseFactory* cases = LoadCaseFactory::Instance();
    // The load cases carry the names of the records; the element-load case that joined them to the
    // element gets no load case here.
    EXPECT_EQ(cases->LookUp("E1_ElemCase"), nullptr);
    EXPECT_EQ(cases->LookUp("Default_Load_Case"), nullptr);
    for (const char* record : {"F1", "F2", "F3"}) EXPECT_NE(cases->LookUp(record), nullptr) << record;
    EXPECT_EQ(cases->LookUp("F4"), nullptr);

    const ElementLoad* f1 = CompositeOf(Line("E1"), "F1");
    const ElementLoad* f2 = CompositeOf(Line("E1"), "F2");
    ASSERT_NE(f1, nullptr);
    ASSERT_NE(f2, nullptr);
    ASSERT_EQ(Children(f1).size(), 1u);
    EXPECT_EQ(Children(f1)[0]->direction, "USER_DEFINED_IN_LOCAL");
    EXPECT_EQ(Children(f1)[0]->fixedEndForces, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    ASSERT_EQ(Children(f2).size(), 1u);
    EXPECT_EQ(Children(f2)[0]->direction, "USER_DEFINED_IN_GLOBAL");
    // The first 1 after F2 is the direction code, for global axes. The two that follow are forces,
    // and the other ten entries are filled with zeros.
    EXPECT_EQ(Children(f2)[0]->fixedEndForces, (std::vector<double>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    const ElementLoad* e2 = CompositeOf(Line("E2"), "F3");
    ASSERT_NE(e2, nullptr);
    // A word where the direction code stands reads as 0, the element's local axes, as the engine
    // reads it.
    EXPECT_EQ(Children(e2).at(0)->direction, "USER_DEFINED_IN_LOCAL");
    // The word in the code's place uses up one token, so the forces still start after it: 0, 0 and
    // 5.
    EXPECT_EQ(Children(e2).at(0)->fixedEndForces, (std::vector<double>{0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // These lookups run backwards, from a record to its element-load case and from the case to its
    // element. Where nothing matches they return a marker text, not an empty one.
    EXPECT_EQ(reader.ReadNoneFEFElementLoadCase("F3"), "E2_ElemCase");
    EXPECT_EQ(reader.ReadNoneFEFElementLoadCase("F4"), "GUI_NONE_FEF_ELEMLOADCASE");
    EXPECT_EQ(reader.ReadNoneFEFElement("E1_ElemCase"), "E1");
    EXPECT_EQ(reader.ReadNoneFEFElement("E9_ElemCase"), "GUI_NONE_FEF_ELEMENT");
}

// Every element that names an element-load case gets the loads of its records, each times the
// element's own factor, under a load case of the record's name; the first gravity case runs each
// such load case with the element-load case's factor of the record.
TEST_F(ReadKORVALElementLoads, EveryElementNamingTheCaseIsLoadedWithItsFactors)
{
    // E2 writes the case as c1 and must still find C1. The factors on the element lines, 1.5 and
    // 0.5, scale the forces; the factors 2 and -1 on the ElemLoadCase line belong to the analysis.
    const ReadResult result = Read("LoadPattern  NodalLoad  DEAD  N2  0  -1\n"
                                   "Element  BeamColumn  E1 N1 N2 S1 0 0 1 C1 1.5\n"
                                   "Element  BeamColumn  E2 N3 N4 S1 0 0 1 c1 0.5\n"
                                   "Element  BeamColumn  E3 N1 N3 S1 0 0 1 C1\n"  // no factor: 0
                                   "ElemLoadCase  C1  F1  2  F2  -1\n"
                                   "ElementLoad  FEF  F1  0  1  2  3  4  5  6  7  8  9  10  11  12\n"
                                   "ElementLoad  FEF  F2  1  0  0  4\n"
                                   "Analysis  Gravity  DEAD  1\n");
    ASSERT_TRUE(result.completed);
    // Gathers the forces of F1 and then F2. An absent composite adds no entry, so a missing load
    // makes the list shorter and the comparison fails, while a load of zeros still counts.
    const auto forces = [this](const char* element) {
        std::vector<std::vector<double>> all;
        for (const char* record : {"F1", "F2"}) {
            const ElementLoad* composite = CompositeOf(Line(element), record);
            if (composite != nullptr)
                for (const ElementLoad* child : Children(composite)) all.push_back(child->fixedEndForces);
        }
        return all;
    };
    using Forces = std::vector<std::vector<double>>;
    // With 1.5 the twelfth force of F1 becomes 12 * 1.5 = 18 and the third of F2 becomes 4 * 1.5 =
    // 6. The factor 2 of F1 must not show up here, or it would count twice in the analysis.
    EXPECT_EQ(forces("E1"),
              (Forces{{1.5, 3, 4.5, 6, 7.5, 9, 10.5, 12, 13.5, 15, 16.5, 18}, {0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(forces("E2"),
              (Forces{{0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5, 5.5, 6}, {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}}));
    // A factor of 0 zeroes the forces but does not drop the loads: both entries are still there.
    EXPECT_EQ(forces("E3"), (Forces{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}));
    EXPECT_TRUE(result.notes.empty());
    const std::vector<AnalysisCommand*>& queue = AnalysisFactory::Instance()->Cases();
    ASSERT_EQ(queue.size(), 1u);
    // DEAD comes from the Analysis line, F1 and F2 from the ElemLoadCase line. Together with the
    // scaled forces they give the full product, for E1 under F1 1.5 * 2 = 3 times the record.
    EXPECT_EQ(queue[0]->patternFactors, (std::map<std::string, float>{{"DEAD", 1.0F}, {"F1", 2.0F}, {"F2", -1.0F}}));
}

// A record taken with two factors cannot be one load case: every element then gets its records
// times the factors, under a load case of the element-load case's name, and the open says so.
TEST_F(ReadKORVALElementLoads, ARecordOfTwoFactorsIsMultipliedIn)
{
    // C1 takes F1 with 2 and C2 takes it with 3, and a single load case F1 can run with one factor
    // in an analysis. This conflict makes the reader change its way of sharing out the factors.
    const ReadResult result = Read("LoadPattern  NodalLoad  DEAD  N2  0  -1\n"
                                   "Element  BeamColumn  E1 N1 N2 S1 0 0 1 C1 1.5\n"
                                   "Element  BeamColumn  E2 N3 N4 S1 0 0 1 C2 1\n"
                                   "ElemLoadCase  C1  F1  2\n"
                                   "ElemLoadCase  C2  F1  3\n"
                                   "ElementLoad  FEF  F1  0  1  2  3  4  5  6  7  8  9  10  11  12\n"
                                   "Analysis  Gravity  DEAD  1\n");
    ASSERT_TRUE(result.completed);
    EXPECT_EQ(result.notes, std::vector<std::string>{
                                "Element load case C2 of line 9: its record F1 is taken with the factors 2 and 3; "
                                "every element takes the records of its element-load case times their factors and its "
                                "own, as loads of a load case of the element-load case's name with factor 1"});
    ASSERT_NE(CompositeOf(Line("E1"), "C1"), nullptr);
    // Both factors are in the forces now: 2 * 1.5 = 3 for E1 and 3 * 1 = 3 for E2, so the two
    // elements end up with equal lists.
    EXPECT_EQ(Children(CompositeOf(Line("E1"), "C1")).at(0)->fixedEndForces,
              (std::vector<double>{3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36}));
    ASSERT_NE(CompositeOf(Line("E2"), "C2"), nullptr);
    EXPECT_EQ(Children(CompositeOf(Line("E2"), "C2")).at(0)->fixedEndForces,
              (std::vector<double>{3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36}));
    EXPECT_EQ(LoadCaseFactory::Instance()->LookUp("F1"), nullptr);
    const std::vector<AnalysisCommand*>& queue = AnalysisFactory::Instance()->Cases();
    ASSERT_EQ(queue.size(), 1u);
    // The factors are already in the forces, so C1 and C2 run with 1. Any other value would apply
    // them a second time.
    EXPECT_EQ(queue[0]->patternFactors, (std::map<std::string, float>{{"C1", 1.0F}, {"C2", 1.0F}, {"DEAD", 1.0F}}));
}

TEST_F(ReadKORVALElementLoads, EngineRecordOfNoCaseMakesNoDefaultCase)
{
    // F4 appears in no ElemLoadCase line, so no element can claim it. It must not be gathered
    // under a default case or added to E1.
    ASSERT_TRUE(Read("Element  BeamColumn  E1 N1 N2 S1 0 0 1 E1_ElemCase 1\n"
                     "ElemLoadCase  E1_ElemCase  F1  1.0\n"
                     "ElementLoad  FEF  F1  0  0  3\n"
                     "ElementLoad  FEF  F4  0  9\n")
                    .completed);
    EXPECT_EQ(LoadCaseFactory::Instance()->LookUp("Default_Load_Case"), nullptr);
    EXPECT_NE(CompositeOf(Line("E1"), "F1"), nullptr);
    EXPECT_EQ(CompositeOf(Line("E1"), "F4"), nullptr);
    EXPECT_EQ(Line("E1")->elementLoads.size(), 1u);
}

// Engine lines of an element beside its records are what the engine ran, whatever analyses the
// file holds (here none): the element's load of that load case takes the forces the engine applied.
TEST_F(ReadKORVALElementLoads, EngineRecordsOfNoGravityCaseBesideRecordsAreWhatTheElementTakes)
{
    // The engine's record E1_DL is set against the record of case DL on E1. The two disagree: the
    // uniform load of -2 does not give the forces 1 to 12.
    const ReadResult read = Read("Element  BeamColumn  E1 N1 N2 S1 0 0 1 E1_ElemCase 1\n"
                                 "ElemLoadCase  E1_ElemCase  E1_DL  1.0\n"
                                 "ElementLoad  FEF  E1_DL  0  1  2  3  4  5  6  7  8  9  10  11  12\n"
                                 "GUI_ElementLoad FEF DL  E1   UniformElementLoad LOAD_DIR_GY -2\n");
    ASSERT_TRUE(read.completed) << read.message;
    EXPECT_EQ(read.notes, std::vector<std::string>{"Element E1 of line 5: its engine line 7 (ElementLoad FEF E1_DL 0 1 "
                                                   "2 3 4 5 6 7 8 9 10 11 12) differs from what the record writes; the "
                                                   "analysis program ran that line, so the element takes its values"});
    // The load stays under the record's case DL as a single child, and its forces are the twelve
    // of the engine line.
    const std::vector<const ElementLoad*> loads = Children(CompositeOf(Line("E1"), "DL"));
    ASSERT_EQ(loads.size(), 1U);
    EXPECT_EQ(loads[0]->fixedEndForces, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(LoadCaseFactory::Instance()->LookUp("Default_Load_Case"), nullptr);
}

TEST_F(ReadKORVALElementLoads, CommaDecimalLocaleChangesNothing)
{
    // Declared before the read so that the read runs under this locale, which lasts until the end
    // of the test. Number parsing that followed it would stop at the point and give -5 and 0.
    const CommaDecimalLocale comma;
    ASSERT_TRUE(Read(std::string(BeamB3) + "GUI_ElementLoad FEF LL  B3    PointElementLoad  LOAD_DIR_LY -5.5  0.25\n")
                    .completed);
    const ElementLoad* load = Children(CompositeOf(Line("B3"), "LL")).at(0);
    EXPECT_EQ(load->value, -5.5F);
    EXPECT_EQ(load->position, 0.25F);
}

}  // namespace
