/*
 * Checks that the dialog registration and the lists of dialog names agree, and that a filled
 * factory makes the right objects. Both tests fill a local DialogFactory through RegisterDialogs
 * before asking it anything. The first compares the factory with DialogNames::All and
 * DialogNames::NotBuiltYet in both directions and reports what is still waiting. The second needs
 * a living TMainForm, because Create and the dialog constructors take it as their context.
 */
#include "dialogs/RegisterDialogs.h"

#include "dialogs/DialogFactory.h"
#include "dialogs/DialogNames.h"
#include "dialogs/ResultWindowDialogs.h"
#include "dialogs/TDEFINE_VELOCITY_DEP_ELEMENT_FORM.h"
#include "dialogs/TDefineInteractionSurfaceForm.h"
#include "dialogs/TDefineJEPForm.h"
#include "dialogs/TDefinePEPForm.h"
#include "dialogs/TDefineREZForm.h"
#include "dialogs/TGridForm.h"
#include "dialogs/TMaterialDefineForm.h"
#include "dialogs/TSectionDefineForm.h"
#include "dialogs/TSetPlasticHingeDisplayForm.h"
#include "dialogs/TSetShowDeformShapeForm.h"
#include "dialogs/TSetShowModeShapeForm.h"
#include "main/support/MainFormFixture.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A linear search with DialogName's own equality; an empty list gives false.
bool Listed(std::span<const DialogName> list, DialogName name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Every dialog the main window can open is either made by RegisterDialogs or still waiting to be
// built, never both; the names are told apart by their text.
TEST(RegisterDialogsTest, EveryDialogTheMainWindowOpensIsRegisteredOrNotBuiltYet)
{
    DialogFactory factory;
    RegisterDialogs(factory);
    std::vector<std::string> notBuilt;
    for (DialogName name : DialogNames::All) {
        const bool registered = factory.IsRegistered(name);
        const bool waiting = Listed(DialogNames::NotBuiltYet, name);
        // Exactly one of the two flags must be true, so equal flags fail. In the message,
        // registered alone picks the text: when the check has failed, true means both hold and
        // false means neither does.
        EXPECT_NE(registered, waiting) << name.String()
                                       << (registered ? " is registered and listed as not built yet"
                                                      : " is neither registered nor listed as not built yet");
        // Gathered for the report at the end only; a waiting dialog does not fail the test.
        if (waiting) notBuilt.push_back(name.String());
    }
    // The loop above walks All, so a name found only in NotBuiltYet would slip past it. This is
    // the check in the other direction.
    for (DialogName name : DialogNames::NotBuiltYet)
        EXPECT_TRUE(Listed(DialogNames::All, name)) << name.String() << " is no dialog the main window opens";

    std::set<std::string_view> texts;
    // insert gives false in second when the text is already in the set, so two names sharing one
    // text fail here. The set holds views, not copies, so the text must outlive the loop's own
    // variable.
    for (DialogName name : DialogNames::All) EXPECT_TRUE(texts.insert(name.View()).second) << name.String();

    std::string waiting;
    // Each name brings its own leading space, which is why the format below has none after the
    // colon; with nothing waiting the line ends at the colon.
    for (const std::string& name : notBuilt) waiting += " " + name;
    RecordProperty("NotBuiltYet", waiting);
    std::printf("%zu of %zu dialogs not built yet:%s\n", notBuilt.size(), DialogNames::All.size(), waiting.c_str());
}

// Adds nothing to MainFormTest but a suite name of its own: GoogleTest does not allow TEST and
// TEST_F to share one suite.
class RegisteredDialogsTest : public MainFormTest {};

// Each built dialog is made under its class name with the main window as its context.
TEST_F(RegisteredDialogsTest, EachBuiltDialogIsMadeUnderItsClassNameWithTheContext)
{
    DialogFactory factory;
    RegisterDialogs(factory);
    TMainForm form;
    struct Case {
        DialogName name;
        // Takes the base pointer and tells the real class by dynamic_cast, which gives null for
        // another class, so a name registered with the wrong maker yields false.
        std::function<bool(MainFormDialog*)> isTheClass;
    };
    const Case cases[] = {
        {TGridForm::ClassName, [](MainFormDialog* d) { return dynamic_cast<TGridForm*>(d) != nullptr; }},
        {TMaterialDefineForm::ClassName,
         [](MainFormDialog* d) { return dynamic_cast<TMaterialDefineForm*>(d) != nullptr; }},
        {TDefineREZForm::ClassName, [](MainFormDialog* d) { return dynamic_cast<TDefineREZForm*>(d) != nullptr; }},
        {TSectionDefineForm::ClassName,
         [](MainFormDialog* d) { return dynamic_cast<TSectionDefineForm*>(d) != nullptr; }},
        {TDefineInteractionSurfaceForm::ClassName,
         [](MainFormDialog* d) { return dynamic_cast<TDefineInteractionSurfaceForm*>(d) != nullptr; }},
        {TSetShowModeShapeForm::ClassName,
         [](MainFormDialog* d) { return dynamic_cast<TSetShowModeShapeForm*>(d) != nullptr; }},
        {TSetShowDeformShapeForm::ClassName,
         [](MainFormDialog* d) { return dynamic_cast<TSetShowDeformShapeForm*>(d) != nullptr; }},
        {TSetPlasticHingeDisplayForm::ClassName,
         [](MainFormDialog* d) { return dynamic_cast<TSetPlasticHingeDisplayForm*>(d) != nullptr; }},
        {TDefineJEPForm::ClassName, [](MainFormDialog* d) { return dynamic_cast<TDefineJEPForm*>(d) != nullptr; }},
        {TDefinePEPForm::ClassName, [](MainFormDialog* d) { return dynamic_cast<TDefinePEPForm*>(d) != nullptr; }},
        {TDEFINE_VELOCITY_DEP_ELEMENT_FORM::ClassName,
         [](MainFormDialog* d) { return dynamic_cast<TDEFINE_VELOCITY_DEP_ELEMENT_FORM*>(d) != nullptr; }},
        // The plot window needs no result files to open.
        {ResponseTimeHistoryDialog::ClassName,
         [](MainFormDialog* d) { return d != nullptr && d->Widget() != nullptr; }},
    };
    for (const Case& c : cases) {
        MainFormDialog* dialog = factory.Create(c.name, form);
        // ASSERT rather than EXPECT: it leaves the test on null, before the dialog is dereferenced
        // below.
        ASSERT_NE(dialog, nullptr) << c.name.String();
        EXPECT_TRUE(c.isTheClass(dialog)) << c.name.String();
        // Deleted in each round, while form, which the dialog was given as context, still exists.
        delete dialog->Widget();
    }
    // These dialogs are built directly, not by the factory, to read the context pointer each
    // constructor stored. Each temporary lives until its statement ends, long enough for the
    // comparison.
    EXPECT_EQ(TSetShowModeShapeForm(form).MainWindow, &form);
    EXPECT_EQ(TDefineREZForm(form).Context, &form);
    EXPECT_EQ(TDefineJEPForm(form).Context, &form);
    // The energy window wants the energy table the main window read: without one, nothing.
    EXPECT_EQ(factory.Create(ShowEnergyDialog::ClassName, form), nullptr);
    // The program's own factory is left alone.
    EXPECT_FALSE(DialogFactory::Instance().IsRegistered(TGridForm::ClassName));
}

}  // namespace
