#pragma once

#include <QString>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

// Reading numbers typed into dialog fields. A field that holds no number of the kind asked for
// raises a conversion error (std::invalid_argument, with the message the application's exception
// box shows), so that OK stops there and the dialog stays open.
namespace DialogText {

// A whole number: optional blanks, an optional sign and decimal digits only ("2.5" is refused).
inline std::int32_t Integer(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok) throw std::invalid_argument("'" + text.toStdString() + "' is not a valid integer value");
    return value;
}

// A number in the C locale's notation ("2.7", "-1e-3"). The model keeps single precision, so
// "inf", "nan" and numbers beyond that range are refused like any other text.
inline double Number(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !(std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max())))
        throw std::invalid_argument("'" + text.toStdString() + "' is not a valid floating point value");
    return value;
}

}  // namespace DialogText
