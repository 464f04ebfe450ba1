#pragma once

#include <iterator>
#include <utility>

// The model's stores keep every record they ever accepted alive for the whole process (a section,
// an element or an undo step may still point at one), in a list of their own. A model file's read
// takes the whole store aside, that list with it, and hands the list back when the model held
// before goes. Joining the two lists by moving the smaller into the larger keeps each read's cost
// to what that read made: moving the aside's list, which holds every record of the session, would
// make each open slower than the one before.
namespace KeptAlive {

// Every entry of `from` moves to `into`; `from` is left empty. For a sequence (std::vector).
template <class List>
void Join(List& into, List& from)
{
    if (from.size() > into.size()) std::swap(into, from);
    into.insert(into.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    from.clear();
}

// The same for a set of records or a map keyed by the record (std::unordered_set, std::unordered_map).
template <class Keyed>
void JoinKeyed(Keyed& into, Keyed& from)
{
    if (from.size() > into.size()) std::swap(into, from);
    into.merge(from);
}

}  // namespace KeptAlive
