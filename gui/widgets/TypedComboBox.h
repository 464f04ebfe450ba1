#pragma once

#include <QComboBox>

// An editable combo box whose text is what the user typed, letter by letter: Qt's inline
// completer would otherwise complete "G" to a listed "G1" (or "kN-m" to "kN-mm") behind the
// user's back, and a lookup by the text would then find the wrong record. Every dialog makes its
// editable combo boxes through this one helper.
inline void MakeTypedComboBox(QComboBox* box)
{
    box->setEditable(true);
    box->setCompleter(nullptr);
}
