// The beam-column pages of the section dialog (0 "1.BCSection", 1 "2.BCSection02",
// 2 "3.BCSection03"): eight typed properties, the page's materials and an interaction surface.
// The records keep the properties as typed; their factors stay 1.0.

#include "dialogs/TSectionDefineForm.h"

#include "base/FieldNumber.h"
#include "base/PlatformUi.h"
#include "dialogs/DefinitionRules.h"
#include "records/BCSectionFlyweight.h"
#include "records/SectionFlyweightFactory.h"

#include <QComboBox>
#include <QLineEdit>

#include <memory>

namespace {

using Values = std::vector<double>;

template <class Record>
std::unique_ptr<SectionFlyweight> Make(const std::string& tag, const Values& v)
{
    return std::make_unique<Record>(tag, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
}

// One row per page: its layout (the property edits by their prefix and last words) and its record.
struct BeamColumnPage {
    const char* caption;
    const char* group;
    const char* tag;
    const char* surface;
    TSectionDefineForm::SlotKind slotKind;
    const char* propertyPrefix;
    const char* shearNames[2];  // the names' ends for Avy and Avz
    const char* observers;
    std::unique_ptr<SectionFlyweight> (*make)(const std::string&, const Values&);
};
const BeamColumnPage kPages[TSectionDefineForm::BeamColumnPageCount] = {
    {"1.BCSection",
     "[1] BC Section",
     "Edit_0_Tag",
     "ComboBox_0_IS",
     TSectionDefineForm::SlotKind::Base,
     "edt_0",
     {"Avy", "Avz"},
     "Button1",
     Make<BCSectionFlyweight>},
    {"2.BCSection02",
     "[2] BC Section02",
     "Edit_7_Tag",
     "ComboBox_7_IS",
     TSectionDefineForm::SlotKind::Action,
     "edit1_7",
     {"Ay", "Az"},
     nullptr,
     Make<BCSectionSecondFlyweight>},
    {"3.BCSection03",
     "[3] BC Section03",
     "Edit_12_Tag",
     "ComboBox_12_IS",
     TSectionDefineForm::SlotKind::Hinge,
     "Edit_12_",
     {"Avy", "Avz"},
     nullptr,
     Make<BCSectionThirdFlyweight>},
};

const char* const kPropertyCaptions[] = {"Area", "Iz", "Iy", "J", "Sz", "Sy", "Avy", "Avz"};

std::vector<std::pair<std::string, QString>> PageMaterials(int page)
{
    switch (page) {
    case TSectionDefineForm::BCSectionPage: return {{"ComboBox_0_Mat", "Material"}};
    case TSectionDefineForm::BCSection02Page:
        return {{"ComboBox_7_Mat_Mz", "Mat-Mz"},
                {"ComboBox_7_Mat_My", "Mat-My"},
                {"ComboBox_7_Mat_Vy", "Mat-Vy"},
                {"ComboBox_7_Mat_Vz", "Mat-Vz"},
                {"ComboBox_7_Mat_P_T", "Mat-P-T"}};
    default: return {};
    }
}

}  // namespace

void TSectionDefineForm::BuildBeamColumnPages()
{
    for (int page = 0; page < BeamColumnPageCount; ++page) {
        const BeamColumnPage& row = kPages[page];
        std::vector<std::pair<std::string, QString>> numbers;
        for (int i = 0; i < SectionFlyweight::PropertyCount; ++i) {
            const char* end = i < 6 ? kPropertyCaptions[i] : row.shearNames[i - 6];
            numbers.emplace_back(std::string(row.propertyPrefix) + end, kPropertyCaptions[i]);
        }
        BuildPage(page, {row.caption, row.group, row.tag, row.surface, row.slotKind,
                         row.slotKind == SlotKind::Hinge ? HingeBoxes("ComboBox_12_Mat_") : PageMaterials(page),
                         "Section Properties", numbers, row.observers, nullptr});
    }
}

// The engine takes the magnitudes of the typed properties, so a negative one would silently become
// another section: A, Iz and Iy are greater than 0, the others (a shear area of 0: no shear
// deformation) are not negative.
void TSectionDefineForm::CheckBeamColumnProperties(int page, const std::vector<double>& values) const
{
    const Page& shown = pages_[page];
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string text = shown.numbers[i]->text().trimmed().toStdString();
        const std::string field = shown.numberCaptions[i].toStdString();
        if (i < 3)
            FieldNumber::CheckPositive(values[i], text, field);
        else
            FieldNumber::CheckNotNegative(values[i], text, field);
    }
}

void TSectionDefineForm::ShowBeamColumnSection(int page, bool copy)
{
    ShowOnlyPage(page);
    ShowPageSlots(page, copy);
    for (int i = 0; i < SectionFlyweight::PropertyCount; ++i)
        DefinitionRules::ShowNumber(PageAt(page).numbers[i], CurrentSection->properties[i], display_);
}

// A taken tag ends it silently (the store tells about an empty tag or "Undefined!"); a property
// that is not a number builds nothing.
void TSectionDefineForm::AddBeamColumnSection(int page)
{
    const std::string tag = TrimmedTag(page);
    if (DefinitionRules::RefuseUnwritableTag(tag) || !SectionStore->IsNewTag(tag)) return;
    const auto values = NumbersOrMessage(page);
    if (!values) return;
    std::unique_ptr<SectionFlyweight> section = kPages[page].make(tag, *values);
    GiveSlots(*section, page);
    if (!SectionStore->Add(section.get())) return;  // the tag was checked: never refused
    section.release();
    SectionComboBox->addItem(QString::fromStdString(tag));
    SectionComboBox->setEditText(QString::fromStdString(tag));
    ClearAllPages();
}

// Every property is read before anything changes. An empty material box releases the base
// material (page 0) but keeps the slot's material on pages 1 and 2; an empty surface box releases.
bool TSectionDefineForm::ModifyBeamColumnSection(int page)
{
    SectionFlyweight& section = *CurrentSection;
    std::string tag;
    if (!CheckModifiedTag(section, page, tag)) return false;
    const std::vector<double> values = CheckedNumbers(page);
    if (tag != section.GetTag()) SectionStore->Rename(&section, tag);
    if (page == BCSectionPage) {
        WriteMaterials(section, page, true);
        WriteSurface(section, page);
    } else {
        WriteSurface(section, page);
        WriteMaterials(section, page, false);
    }
    std::copy(values.begin(), values.end(), section.properties.begin());
    return true;
}
