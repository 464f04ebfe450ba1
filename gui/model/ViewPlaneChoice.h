#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The entries of the plane view's plane chooser and what choosing one does to the stores.
//
// Entries, in this order: "X - n" for each X grid line (the Y-Z plane at that line), "Z - n" for
// each Z grid line (X-Y plane), "Y - n" for each story level (the horizontal Z-X plane), then
// "IP - name" for each inclined plane of the grid store, n counted from 1.
namespace ViewPlaneChoice {

std::vector<std::string> Entries();

struct Outcome {
    // The name part of the entry ("12" of "X - 12", the plane's name of "IP - name"); empty for
    // an entry of any other form.
    std::string name;
    // False when the entry names a grid line or inclined plane the grid does not have: then
    // nothing else is to change.
    bool valid = true;
};

// Sets the grid, element and constraint stores to the plane the entry names (the grid line of
// an "X", "Z" or "Y" entry, the inclined plane of an "I" entry); an entry of another form is
// valid and changes no plane.
Outcome Apply(const std::string& entry);

}  // namespace ViewPlaneChoice

// The printed rectangle of a bitmap on a page, keeping its proportions: a bitmap lower than wide
// fills the page width, any other the page height, unless its other side would then run off the
// page, which that side then fills. Empty for an empty bitmap or page.
struct PrintedSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};
PrintedSize ScaleToPage(std::int32_t bitmapWidth, std::int32_t bitmapHeight, std::int32_t pageWidth,
                        std::int32_t pageHeight);
