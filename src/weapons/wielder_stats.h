#pragma once
// Reading a wielder's attributes by list and index (0 BaseAttribute, 1 BuffAttribute, 2 ItemAttribute).
class BaseStats;

namespace attributes {
/// Current value of entry `index` of list `list`; an index past the list's end throws std::out_of_range, which
/// fails only the operation that asked.
float Current(const BaseStats& stats, int list, int index);
float Max(const BaseStats& stats, int list, int index);
}  // namespace attributes
