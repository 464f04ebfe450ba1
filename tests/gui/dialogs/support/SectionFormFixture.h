/*
 * Drives TSectionDefineForm against the process-wide section, material and surface stores, which
 * outlive a single test and so are emptied before and after each one. A test fills the stores
 * through Material, Surface and Stored, works the form with the helpers that click, choose and
 * type, and then checks the stores, the recorded calls or the page. The helpers that store a
 * record give up its ownership and hand back a plain pointer for comparisons. A section passed to
 * Use must still exist when the test ends, because TearDown detaches it.
 */
#pragma once

#include "base/units/UnitControlCenter.h"
#include "dialogs/TSectionDefineForm.h"
#include "dialogs/support/RecordingContext.h"
#include "model/support/RecordingUi.h"
#include "records/InteractionSurface.h"
#include "records/InteractionSurfaceDB.h"
#include "records/KeptMaterialFlyweight.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/SectionFlyweight.h"
#include "records/SectionFlyweightFactory.h"
#include "widgets/RadioGroup.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// The section dialog's tests: empty section, material and surface stores, the default units and
// pending factors, a recording platform layer and a main window that records its repaints. The
// dialog's controls are reached by their object names.
class SectionFormTest : public ::testing::Test {
protected:
    using Form = TSectionDefineForm;

    void SetUp() override { Reset(); }
    void TearDown() override
    {
        // Comes before Reset, while the sections still exist. Each entry undoes one AttachElement,
        // so a section used twice is detached twice.
        for (SectionFlyweight* section : used_) section->DetachElement(nullptr);
        Reset();
    }
    void Reset()
    {
        sections->Clear();
        // One factor for each property, all 1.0, so that factors left pending by one test do not
        // reach the next.
        sections->defaultFactors.assign(SectionFlyweight::PropertyCount, 1.0);
        materials->Clear();
        surfaces->Clear();
        UnitControlCenter::Instance()->Reset();
    }

    MaterialFlyweight* Material(const std::string& tag)
    {
        auto material = std::make_unique<KeptMaterialFlyweight>(tag, "Elastic", "Material Elastic " + tag);
        EXPECT_TRUE(materials->Add(material.get()));
        return material.release();
    }
    InteractionSurface* Surface(const std::string& tag)
    {
        // The ten numbers all differ, so two swapped values would show in a comparison.
        auto surface = std::make_unique<SteelInteractionSurface>(tag, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
        EXPECT_TRUE(surfaces->Add(surface.get()));
        return surface.release();
    }
    template <class Record>
    Record* Stored(std::unique_ptr<Record> section)
    {
        EXPECT_TRUE(sections->Add(section.get()));
        return section.release();
    }
    // An element uses the section until the test ends.
    void Use(SectionFlyweight* section)
    {
        section->AttachElement(nullptr);
        used_.push_back(section);
    }

    // click() raises the clicked signal, which setChecked would not, and does nothing on a
    // disabled button.
    static void Click(Form& d, Form::Mode mode) { d.RadioGroup1->Button(mode)->click(); }
    // Picks the tag in the list, as the user does.
    static void Choose(Form& d, const QString& tag)
    {
        // setEditText does not raise textActivated, which Qt keeps for a choice by the user, so
        // the signal is emitted by hand once the text is in place.
        d.SectionComboBox->setEditText(tag);
        emit d.SectionComboBox->textActivated(tag);
    }
    static QLineEdit* Edit(Form& d, const char* name)
    {
        auto* edit = d.findChild<QLineEdit*>(name);
        EXPECT_NE(edit, nullptr) << name;
        return edit;
    }
    static QComboBox* Box(Form& d, const char* name)
    {
        auto* box = d.findChild<QComboBox*>(name);
        EXPECT_NE(box, nullptr) << name;
        return box;
    }
    static void Type(Form& d, const char* name, const QString& text) { Edit(d, name)->setText(text); }
    // Picks a tag in a material or surface box, as the user does.
    static void Pick(Form& d, const char* name, const QString& text)
    {
        Box(d, name)->setEditText(text);
        emit Box(d, name)->textActivated(text);
    }
    // Fills the page's number edits in order.
    static void TypeNumbers(Form& d, int page, const std::vector<QString>& texts)
    {
        // Three texts fill numbers[0] to numbers[2] and leave later edits as they were; there must
        // not be more texts than the page has edits.
        for (std::size_t i = 0; i < texts.size(); ++i) d.PageAt(page).numbers[i]->setText(texts[i]);
    }
    static void Ok(Form& d) { d.BitBtn1->click(); }
    static std::vector<int> VisibleTabs(const Form& d)
    {
        std::vector<int> tabs;
        // Hidden tabs still count and keep their index: with only the first and third shown the
        // result is {0, 2}.
        for (int i = 0; i < d.PageControl1->count(); ++i)
            if (d.PageControl1->isTabVisible(i)) tabs.push_back(i);
        return tabs;
    }
    static bool PageIsEmpty(const Form& d, int index)
    {
        const Form::Page& page = d.PageAt(index);
        bool empty = page.tag->text().isEmpty() && page.surface->currentText().isEmpty();
        for (const QComboBox* box : page.materials) empty = empty && box->currentText().isEmpty();
        for (const QLineEdit* edit : page.numbers) empty = empty && edit->text().isEmpty();
        return empty;
    }
    static bool Lists(const MaterialFlyweight* material, const SectionFlyweight* section)
    {
        // Compares addresses, not tags: the material must refer back to this very section object.
        const auto& users = material->SectionUsers();
        return std::find(users.begin(), users.end(), section) != users.end();
    }

    SectionFlyweightFactory* sections = SectionFlyweightFactory::Instance();
    MaterialFlyweightFactory* materials = MaterialFlyweightFactory::Instance();
    InteractionSurfaceDB* surfaces = InteractionSurfaceDB::Instance();
    RecordingUi ui;
    RecordingContext context;

private:
    std::vector<SectionFlyweight*> used_;
};
