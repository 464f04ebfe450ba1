#pragma once

#include "base/FieldNumber.h"
#include "base/NumberDisplay.h"

#include <QString>

#include <exception>
#include <functional>
#include <string>
#include <vector>

class QBoxLayout;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

// The rules every definition dialog follows (materials, property sets, rigid end zones, surfaces,
// constraints, groups, load cases): the window, the record list, the blank filter of tag fields,
// copy tags, the confirmation box, the number display and numbers shown from the stores.
namespace DefinitionRules {

// ---- The window ----
// Where a dialog opens: the middle of the screen, of the main window, or of the whole desktop.
enum class Position { ScreenCenter, MainFormCenter, DesktopCenter };
// A tool window with its caption, on top of the other windows when stayOnTop, freed when closed.
// Call before the window is laid out; Centre afterwards.
void SetUpWindow(QWidget* window, const QString& caption, bool stayOnTop);
// Moves the laid-out window to its place (the main window is the window's parent, when it has one).
void Centre(QWidget* window, Position position);
// The same at the size the window's layout asks for, as far as the screen's free room goes (not at
// most two thirds of the screen, as Qt sizes a new window): a dialog whose pages ask for their
// whole size (ScrollPage, PageRoom::Whole) opens showing them whole on a laptop's screen.
void CentreWhole(QWidget* window, Position position);
// The OK and Cancel buttons, side by side at the end of the layout, children of the window. The
// handlers given run when they are clicked, through RunGuarded (an exception is shown as a
// message and the dialog stays as it is).
void AddOkCancel(QBoxLayout* layout, QWidget* window, QPushButton*& ok, QPushButton*& cancel,
                 const std::function<void()>& onOk = {}, const std::function<void()>& onCancel = {});

// ---- The record list ----
// The combo's items (and the list's, when given) become the names, in order; the combo's edit
// text stays as it was.
void FillRecordList(QComboBox* combo, QListWidget* list, const std::vector<std::string>& names);
// A double click on a list item copies its text into the combo's edit text.
void CopyListItemOnDoubleClick(QListWidget* list, QComboBox* combo);

// ---- Tag fields ----
// The text without its blanks, commas and control bytes (a tab, a line break pasted in), each of
// which parts a name in a model file's line; one "Incorrect Format" message per character
// dropped, in order.
QString DropBlanks(const QString& text);
// Runs DropBlanks on every change of the field and sets the text once when characters were dropped.
void FilterBlanks(QLineEdit* edit);
void FilterBlanks(QComboBox* combo);

// A material or surface tagged "0" could never be assigned (RecordText::TagReadAsNone). True,
// after the message, when the tag is "0":
//   RefuseTagReadAsNone("0", "a material")
//     -> the message: "0" cannot name a material: the model file reads "0" as none.
bool RefuseTagReadAsNone(const std::string& tag, const std::string& what);

// A tag no model-file line carries back whole (a comma or a control byte in it, or a ">" in one
// that a blank puts in brackets): true, after "Incorrect Format", for such a tag. An empty tag is
// left to the dialog's own message.
bool RefuseUnwritableTag(const std::string& tag);

// The tag of a copy: tag + "_" + the least n >= 1 for which isNew accepts the result.
std::string CopyTag(const std::string& tag, const std::function<bool(const std::string&)>& isNew);

// The confirmation box (OK and Cancel): true only on OK.
bool Confirm(const std::string& text, const std::string& caption = "Please note!");

// ---- Numbers ----
// The number display of the definition dialogs: thresholds 0.00999 and 1e10, the small and large
// formats "0.000E+00", the given normal format, zero shown as "0.".
NumberDisplay Numbers(const std::string& normalFormat = "0.000");

// Shows a stored value in an edit and remembers it: ShownNumber gives the stored value back
// while the text is the one shown (not its rounded display), else the number typed, read as
// DialogText::Number reads it (naming the field on a failure).
void ShowNumber(QLineEdit* edit, double value, const NumberDisplay& display);
double ShownNumber(const QLineEdit* edit, const QString& field);
// The same, refusing a number of the wrong sign (the stored value shown included) by name.
double ShownNumber(const QLineEdit* edit, const QString& field, FieldNumber::Sign sign);
// Puts a text into an edit and forgets the value ShowNumber remembered there.
void ResetNumber(QLineEdit* edit, const QString& text);
// "Invalid Value" with the refused field's own message on the next line, so that the user sees
// which field to mend ("Force in X direction: '1e400' is not a number").
void ShowInvalidValue(const std::exception& error);

}  // namespace DefinitionRules
