#pragma once

#include "base/FieldNumber.h"

#include <QLabel>
#include <QLineEdit>
#include <QString>

#include <cstdint>

// Reading the numbers typed into a dialog's fields (FieldNumber.h has the notation and the rule: a
// field keeps what is typed, and is read only when the dialog applies it). A field that holds no
// number of the kind asked for raises std::invalid_argument naming the field and the text
// ("Spacing in X Direction: 'abc' is not a number"): the application's exception box shows it, OK
// stops there and the dialog stays open.
//
//   const double spacing = DialogText::Number(LabeledEdit3, "Spacing in X Direction");
//   const int bays = DialogText::Integer(LabeledEdit1->text(), Label1->text());
namespace DialogText {

inline std::int32_t Integer(const QString& text, const QString& field)
{
    return FieldNumber::Integer(text.toStdString(), field.toStdString());
}

inline double Number(const QString& text, const QString& field)
{
    return FieldNumber::Real(text.toStdString(), field.toStdString());
}

inline std::int32_t Integer(const QLineEdit* edit, const QString& field) { return Integer(edit->text(), field); }
inline double Number(const QLineEdit* edit, const QString& field) { return Number(edit->text(), field); }

// The same with the sign the field takes ("Modes: '0' must be greater than 0").
inline std::int32_t Integer(const QLineEdit* edit, const QString& field, FieldNumber::Sign sign)
{
    return FieldNumber::Integer(edit->text().toStdString(), field.toStdString(), sign);
}
inline double Number(const QLineEdit* edit, const QString& field, FieldNumber::Sign sign)
{
    return FieldNumber::Real(edit->text().toStdString(), field.toStdString(), sign);
}

// The field's name is the text of its label, without the "&" of a mnemonic and a closing ":".
inline QString FieldName(const QLabel* label)
{
    QString name = label->text();
    name.remove('&');
    if (name.endsWith(':')) name.chop(1);
    return name.trimmed();
}

}  // namespace DialogText
