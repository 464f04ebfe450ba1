// The members of the school-building tools go back to the sections their own were copied from:
// which members and which section kinds take part, what becomes of the derived section and its
// nine hinge materials, and that a derived section several members share is removed only after
// every one of them has moved.
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/support/RecordingUi.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/SectionFlyweightFactory.h"
#include "records/VelocityDepProperties.h"
#include "records/VelocityDepPropertiesFactory.h"
#include "school/HingeMaterials.h"
#include "school/RCRectangularSection.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Slot = SectionFlyweight::HingeSlot;

// A section of any type word with the nine hinge materials named after its tag, as the
// reinforced-concrete kinds have them.
class KindSection final : public SectionFlyweight {
public:
    KindSection(std::string tag, std::string typeWord) : SectionFlyweight(std::move(tag), std::move(typeWord))
    {
        HingeMaterials::HingeStart start;
        start.modulus = 217371.0f;
        start.poisson = 0.2f;
        HingeMaterials::FindOrMake(*this, start);
    }
    void InitProperties() override {}
    void BuildOutline() override {}
    void ComputeProperties() override {}
    void Write(std::ostream&) const override {}
};

enum class Place { Column, Beam, Brace };

class RestoreParentSectionsTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        ElementDB::Instance()->Clear();
        NodeDB::Instance()->Clear();
        VelocityDepPropertiesFactory::Instance()->Clear();
        SectionFlyweightFactory::Instance()->Clear();
        MaterialFlyweightFactory::Instance()->Clear();
    }

    Node* NodeAt(float x, float y, float z)
    {
        return NodeDB::Instance()->AdoptNode(std::make_unique<Node>(++nodeNumber, x, y, z));
    }
    // Y is up: a column rises along Y, a beam runs along X, a brace climbs diagonally; each
    // member stands apart from the others.
    LineElement* Member(Place place, ElementType kind, SectionFlyweight* section)
    {
        const float x = 1000.0f * static_cast<float>(nodeNumber);
        Node* i = NodeAt(x, 0, 0);
        Node* j = place == Place::Column ? NodeAt(x, 300, 0)
                  : place == Place::Beam ? NodeAt(x + 500, 0, 0)
                                         : NodeAt(x + 400, 300, 0);
        LineElement* e = ElementDB::Instance()->AdoptLineElement(std::make_unique<LineElement>(kind, i, j));
        if (section != nullptr) e->SetSection(section);
        return e;
    }
    template <typename S>
    static S* Listed(std::unique_ptr<S> section)
    {
        S* s = section.get();
        EXPECT_TRUE(SectionFlyweightFactory::Instance()->Add(section.release()));
        return s;
    }
    static bool IsListed(const SectionFlyweight* section)
    {
        return SectionFlyweightFactory::Instance()->Find(section->GetTag()) == section;
    }
    // How many of the nine materials named after the tag the material store holds.
    static int StoredHingeMaterials(const std::string& tag)
    {
        int stored = 0;
        for (int s = 0; s < SectionFlyweight::HingeSlotCount; ++s)
            if (MaterialFlyweightFactory::Instance()->Find(HingeMaterials::Name(tag, static_cast<Slot>(s))) != nullptr)
                ++stored;
        return stored;
    }
    static bool HoldsItsHingeMaterials(const SectionFlyweight& section)
    {
        for (int s = 0; s < SectionFlyweight::HingeSlotCount; ++s) {
            const auto slot = static_cast<Slot>(s);
            const MaterialFlyweight* held = section.GetHingeMaterial(slot);
            if (held == nullptr ||
                held != MaterialFlyweightFactory::Instance()->Find(HingeMaterials::Name(section.GetTag(), slot)))
                return false;
        }
        return true;
    }

    RecordingUi ui;
    int nodeNumber = 0;
};

// One member on a section derived from "C40"; restored or not, by the member's place and kind,
// the section's type word and whether C40 is in the store.
struct RestoreCase {
    const char* what;
    Place place;
    ElementType kind;
    const char* typeWord;
    bool parentListed;
    bool restored;
};

const RestoreCase kRestoreCases[] = {
    {"tee column, C40 listed", Place::Column, kBeamColumn, "RC_TEE_SECTION", true, true},
    {"tee column, no C40", Place::Column, kBeamColumn, "RC_TEE_SECTION", false, false},
    {"brick wall on a truss brace", Place::Brace, kTruss, "RC_BRICKWALL_SECTION", true, true},
    {"brick wall on a beam-column brace", Place::Brace, kBeamColumn, "RC_BRICKWALL_SECTION", true, false},
    {"rectangle on a beam", Place::Beam, kBeamColumn, "RC_RECTANGULAR_SECTION", true, true},
    {"wing-wall column on a beam", Place::Beam, kBeamColumn, "RC_SW_SECTION", true, true},
    {"circle on a truss column", Place::Column, kTruss, "RC_CIRCLE_SECTION", true, false},
    {"rectangle on a beam-column brace", Place::Brace, kBeamColumn, "RC_RECTANGULAR_SECTION", true, false},
    {"shear wall column", Place::Column, kBeamColumn, "RC_SHEARWALL_SECTION", true, true},
    {"shear wall on a beam", Place::Beam, kBeamColumn, "RC_SHEARWALL_SECTION", true, false},
    {"brick wall on a column", Place::Column, kBeamColumn, "RC_BRICKWALL_SECTION", true, false},
    {"copied steel I shape column", Place::Column, kBeamColumn, "I_SHAPE_SECTION", true, false},
    {"copied steel rectangle beam", Place::Beam, kBeamColumn, "RECTANGULAR_SECTION", true, false},
};

TEST_F(RestoreParentSectionsTest, MembersTakeTheirParentBackByPlaceKindAndSectionType)
{
    for (const RestoreCase& c : kRestoreCases) {
        SCOPED_TRACE(c.what);
        Reset();
        KindSection* parent = nullptr;
        if (c.parentListed) parent = Listed(std::make_unique<KindSection>("C40", c.typeWord));
        KindSection* derived = Listed(std::make_unique<KindSection>("C40_2F", c.typeWord));
        derived->parentTag = "C40";
        LineElement* member = Member(c.place, c.kind, derived);

        ElementDB::Instance()->RestoreParentSections();

        if (c.restored) {
            EXPECT_EQ(member->section, parent);
            EXPECT_FALSE(IsListed(derived));
            EXPECT_EQ(StoredHingeMaterials("C40_2F"), 0);
            for (int s = 0; s < SectionFlyweight::HingeSlotCount; ++s)
                EXPECT_EQ(derived->GetHingeMaterial(static_cast<Slot>(s)), nullptr);
        } else {
            EXPECT_EQ(member->section, derived);
            EXPECT_TRUE(IsListed(derived));
            EXPECT_EQ(StoredHingeMaterials("C40_2F"), 9);
            EXPECT_TRUE(HoldsItsHingeMaterials(*derived));
        }
        if (parent != nullptr) {
            EXPECT_TRUE(IsListed(parent));
            EXPECT_TRUE(HoldsItsHingeMaterials(*parent));
            EXPECT_EQ(StoredHingeMaterials("C40"), 9);
        }
        EXPECT_TRUE(ui.messages.empty());
    }
}

// A section whose parent tag says it was not copied, and one that names itself, stay as they are.
TEST_F(RestoreParentSectionsTest, SectionsWithoutAnotherParentStay)
{
    KindSection* original = Listed(std::make_unique<KindSection>("C40", "RC_RECTANGULAR_SECTION"));
    KindSection* selfMade = Listed(std::make_unique<KindSection>("C50", "RC_RECTANGULAR_SECTION"));
    selfMade->parentTag = "C50";
    LineElement* first = Member(Place::Column, kBeamColumn, original);
    LineElement* second = Member(Place::Column, kBeamColumn, selfMade);
    LineElement* bare = Member(Place::Beam, kBeamColumn, nullptr);

    ElementDB::Instance()->RestoreParentSections();

    EXPECT_EQ(first->section, original);
    EXPECT_EQ(second->section, selfMade);
    EXPECT_EQ(bare->section, nullptr);
    EXPECT_TRUE(IsListed(original));
    EXPECT_TRUE(IsListed(selfMade));
    EXPECT_EQ(StoredHingeMaterials("C40"), 9);
    EXPECT_EQ(StoredHingeMaterials("C50"), 9);
}

// Two columns on one copy of a 40 x 40 column section: both move to the parent before the copy
// lets its materials go, the copy leaves the store without a refusal, and the saved section and
// material blocks name the parent and its nine hinges only.
TEST_F(RestoreParentSectionsTest, ColumnsSharingADerivedSectionAllEndOnTheParent)
{
    RCRectangularSection* parent = Listed(std::make_unique<RCRectangularSection>("C40", 40.0, 40.0, 210.0));
    auto clone = parent->Clone("C40_1F");
    ASSERT_NE(clone, nullptr);
    SectionFlyweight* derived = Listed(std::move(clone));
    ASSERT_EQ(derived->parentTag, "C40");
    ASSERT_TRUE(HoldsItsHingeMaterials(*derived));
    LineElement* left = Member(Place::Column, kBeamColumn, derived);
    LineElement* right = Member(Place::Column, kBeamColumn, derived);

    ElementDB::Instance()->RestoreParentSections();

    EXPECT_EQ(left->section, parent);
    EXPECT_EQ(right->section, parent);
    EXPECT_EQ(parent->GetElementObservers(), (std::vector<LineElement*>{left, right}));
    EXPECT_TRUE(derived->GetElementObservers().empty());
    EXPECT_FALSE(IsListed(derived));
    EXPECT_EQ(StoredHingeMaterials("C40_1F"), 0);
    EXPECT_EQ(StoredHingeMaterials("C40"), 9);
    EXPECT_TRUE(HoldsItsHingeMaterials(*parent));
    EXPECT_TRUE(ui.messages.empty());

    std::ostringstream saved;
    MaterialFlyweightFactory::Instance()->Write(saved);
    SectionFlyweightFactory::Instance()->Write(saved);
    EXPECT_EQ(saved.str().find("C40_1F"), std::string::npos) << saved.str();
    EXPECT_NE(saved.str().find("Section  BCSection03 C40 C40_Mat_Mz_i "), std::string::npos) << saved.str();
}

// A copy that something outside the restored members still uses keeps its place in the store
// and all nine hinge materials; the restored members move all the same.
TEST_F(RestoreParentSectionsTest, ADerivedSectionStillInUseKeepsItsMaterials)
{
    struct Case {
        const char* what;
        bool braceKeepsIt;   // a beam-column brace, which is not restored, shares the copy
        bool springKeepsIt;  // a velocity-dependent property set takes the copy as its spring
    };
    for (const Case& c : {Case{"beam-column brace", true, false}, Case{"damper spring", false, true}}) {
        SCOPED_TRACE(c.what);
        Reset();
        RCRectangularSection* parent = Listed(std::make_unique<RCRectangularSection>("C40", 40.0, 40.0, 210.0));
        SectionFlyweight* derived = Listed(parent->Clone("C40_1F"));
        LineElement* column = Member(Place::Column, kBeamColumn, derived);
        LineElement* beam = Member(Place::Beam, kBeamColumn, derived);
        LineElement* brace = c.braceKeepsIt ? Member(Place::Brace, kBeamColumn, derived) : nullptr;
        std::unique_ptr<VelocityDepProperties> spring;
        if (c.springKeepsIt) {
            spring = std::make_unique<VelocityDepProperties>("VD1", "KELVIN_MODEL", "DEFINED_By_SECTION",
                                                             "DEFINED_By_DAMPER");
            spring->SetSection(derived);
        }

        ElementDB::Instance()->RestoreParentSections();

        EXPECT_EQ(column->section, parent);
        EXPECT_EQ(beam->section, parent);
        if (brace != nullptr) {
            EXPECT_EQ(brace->section, derived);
        }
        EXPECT_TRUE(IsListed(derived));
        EXPECT_TRUE(HoldsItsHingeMaterials(*derived));
        EXPECT_EQ(StoredHingeMaterials("C40_1F"), 9);
        EXPECT_TRUE(ui.messages.empty());
        if (spring) spring->ReleaseSection();
    }
}

// The saved model after restoring runs in the engine: two 300 cm cantilever columns of a fresh
// 40 x 40 section (fcp 210, kgf and cm), which shared a copy of it, each under a tip load P along
// X. Both tips move by the cracked-stiffness bending and the shear of the parent section:
// P L^3 / (3 0.35 E_c Iz) + P L / (G Avy), E_c = 15000 sqrt(210), G = E_c / 2.4, Avy = 5/6 b h.
TEST_F(RestoreParentSectionsTest, TheSavedModelAfterRestoringRunsInTheEngine)
{
    constexpr double L = 300.0, h = 40.0, P = 1000.0;
    const double Ec = 15000.0 * std::sqrt(210.0), G = Ec / 2.4;
    const double Iz = h * h * h * h / 12.0, Avy = 5.0 / 6.0 * h * h;
    const double expected = P * L * L * L / (3.0 * 0.35 * Ec * Iz) + P * L / (G * Avy);

    RCRectangularSection* parent = Listed(std::make_unique<RCRectangularSection>("C40", h, h, 210.0));
    SectionFlyweight* derived = Listed(parent->Clone("C40_1F"));
    Node* baseLeft = NodeAt(0, 0, 0);
    Node* topLeft = NodeAt(0, 300, 0);
    Node* baseRight = NodeAt(500, 0, 0);
    Node* topRight = NodeAt(500, 300, 0);
    for (Node* base : {baseLeft, baseRight}) {
        base->dofFlags = {-1, -1, -1, -1, -1, -1};
        base->UpdateRestraintType();
    }
    ElementDB* db = ElementDB::Instance();
    for (auto [i, j] : {std::pair{baseLeft, topLeft}, std::pair{baseRight, topRight}})
        db->AdoptLineElement(std::make_unique<LineElement>(kBeamColumn, i, j))->SetSection(derived);

    db->RestoreParentSections();
    ASSERT_FALSE(IsListed(derived));

    std::ostringstream file;
    file << "KORVAL\nRestored columns\nkgf\ncm\n";
    NodeDB::Instance()->Write(file);
    db->Write(file);
    MaterialFlyweightFactory::Instance()->Write(file);
    SectionFlyweightFactory::Instance()->Write(file);
    file << "LoadPattern  NodalLoad  TIP  N2  1000  0  0  0  0  0\n"
            "LoadPattern  NodalLoad  TIP  N4  1000  0  0  0  0  0\n"
            "Analysis  LoadControl  TIP  1.0  1\n"
            "STOP\n";
    const std::string text = file.str();
    ASSERT_EQ(text.find("C40_1F"), std::string::npos) << text;

    const EngineRun run = EngineRun::Run(text);
    ASSERT_EQ(run.exitStatus, 0) << text << run.out << run.err;
    EXPECT_NEAR(LastNodeResponse(run, 4, 1, 0), expected, 1e-4 * expected) << text;
    EXPECT_NEAR(LastNodeResponse(run, 4, 3, 0), expected, 1e-4 * expected) << text;
}

}  // namespace
