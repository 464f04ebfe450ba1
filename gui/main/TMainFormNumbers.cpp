// The main window's number display.
// Operations that are still empty give an empty text yet.

#include "main/TMainForm.h"

std::string TMainForm::FormatNumber(float) const
{
    return {};
}

std::string TMainForm::CutTrailingZeros(std::string text) const
{
    return text;
}
