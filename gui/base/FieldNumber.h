#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Reading the numbers a user types into a field or an input box. A number is written in the C
// notation ("2.7", "-1e-3", "+4"; the point is always "."), with blanks allowed around it. The
// stores keep single precision, so "inf", "nan" and values beyond that range are no numbers.
// A whole number has digits only ("2.5" is refused).
//
// The throwing forms name the field and the text, so that the error box says which field to mend;
// a decimal written with a comma is told how to write it:
//   FieldNumber::Real("abc", "Spacing in X Direction")
//     -> std::invalid_argument "Spacing in X Direction: 'abc' is not a number"
//   FieldNumber::Real("0,02", "StpLength")
//     -> std::invalid_argument "StpLength: '0,02' is not a number; write the decimal point as '.'"
//   FieldNumber::Integer("2.5", "Story Number")
//     -> std::invalid_argument "Story Number: '2.5' is not a whole number"
//
// A number field of a dialog keeps every text the user types into it: nothing checks or mends the
// text while it is typed ("-", ".", "1e-" and "0," are on their way to a number). The dialog reads
// the field when it applies it (OK, Apply, Add) through the forms below, with the field's label and
// the sign the field takes; a text that is no number, or a number of the wrong sign, stops the
// dialog there with the message, nothing is stored and the text stays as typed:
//   FieldNumber::Integer("0", "Modes", FieldNumber::Sign::Positive)
//     -> std::invalid_argument "Modes: '0' must be greater than 0"
namespace FieldNumber {

std::optional<double> TryReal(const std::string& text);
std::optional<std::int32_t> TryInteger(const std::string& text);

// field is the caption the user sees beside the field (or the prompt of the input box).
double Real(const std::string& text, const std::string& field);
std::int32_t Integer(const std::string& text, const std::string& field);

// The numbers a field takes: any, greater than 0, or not below 0.
enum class Sign { Any, Positive, NotNegative };
double Real(const std::string& text, const std::string& field, Sign sign);
std::int32_t Integer(const std::string& text, const std::string& field, Sign sign);
// Refuses a value of the wrong sign with the messages of CheckPositive and CheckNotNegative.
void CheckSign(double value, const std::string& text, const std::string& field, Sign sign);

// Numbers no structure can have, refused with the field's name and the text typed:
//   FieldNumber::CheckPositive(-5, "-5", "E")
//     -> std::invalid_argument "E: '-5' must be greater than 0"
//   FieldNumber::CheckPoissonRatio(0.5, "0.5", "Nu")
//     -> std::invalid_argument "Nu: '0.5' must lie between -1 and 0.5"
//   FieldNumber::CheckNotNegative(-2, "-2", "Avy")
//     -> std::invalid_argument "Avy: '-2' must not be negative"
// A modulus (E, G) is greater than 0; a Poisson's ratio lies strictly between -1 and 0.5.
void CheckPositive(double value, const std::string& text, const std::string& field);
void CheckNotNegative(double value, const std::string& text, const std::string& field);
void CheckPoissonRatio(double value, const std::string& text, const std::string& field);

}  // namespace FieldNumber
