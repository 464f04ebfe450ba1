#pragma once

#include <cstdio>
#include <string>

// What an object's Print(FILE*) writes, read back from a temporary file.
template <class Printable>
std::string PrintedText(Printable& object)
{
    std::FILE* file = std::tmpfile();
    object.Print(file);
    std::rewind(file);
    std::string text;
    char buffer[512];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    std::fclose(file);
    return text;
}
