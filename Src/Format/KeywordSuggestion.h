#pragma once

#include "Format/EngineMessages.h"

#include <span>
#include <string>
#include <string_view>

// Which word a misspelt one was meant to be: the input file's keywords and unit names, for the
// engine's warnings on lines it passes over and for any program that checks a model file's lines.
// Words compare without regard to ASCII case.
namespace Format {

// The optimal-string-alignment distance of two words: the fewest single-letter insertions,
// deletions, substitutions and swaps of two neighbouring letters that turn one into the other
// ("Mas" -> "Mass" 1, "Materail" -> "Material" 1, "Analisys" -> "Analysis" 2).
int EditDistance(std::string_view a, std::string_view b);

// The largest distance at which a candidate of this length still counts as meant: 1 up to 4
// letters, 2 up to 8, 3 beyond. A shorter word is too easily near any other.
int SuggestionReach(std::string_view candidate);

// The candidate a word was most likely meant to be, or an empty view: the nearest candidate within
// its reach (the earlier one of equal distance), else the first candidate that begins with the
// word when the word has at least three letters ("Load" -> "LoadPattern"). A word equal to a
// candidate suggests that candidate.
std::string_view NearestWord(std::string_view word, std::span<const std::string_view> candidates);

// NearestWord among the seventeen keywords of the input file.
std::string_view NearestKeyword(std::string_view word);

// The hint that follows a message on a misspelt word: "\nDid you mean <meant>?", or nothing when
// nothing is meant (meant empty).
Msg::Text DidYouMean(std::string_view meant);

// The unit names the graphical program writes on lines 3 and 4 of a model file.
inline constexpr std::string_view kForceUnits[] = {"lb", "kip", "kN", "kgf", "N", "Ton"};
inline constexpr std::string_view kLengthUnits[] = {"in", "ft", "mm", "cm", "m"};

// Whether a unit line names one of the units (blanks and tabs around it aside, any case).
bool IsForceUnit(std::string_view line);
bool IsLengthUnit(std::string_view line);

// The words one after another, ", " between them ("lb, kip, kN, kgf, N, Ton").
std::string ListedWords(std::span<const std::string_view> words);

}  // namespace Format
