#include "core/base_stats.h"

#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/data/json_record.h"
#include "engine/base/log.h"

namespace {
const char* ListName(int attType) {
  switch (attType) {
    case 0: return "BaseAttribute";
    case 1: return "BuffAttribute";
    case 2: return "ItemAttribute";
    default: return "no list";
  }
}

// A loaded list is made of fresh records; the listeners of the record that sat at the same index move over, so
// whoever watches "HP" keeps watching HP across a load.
void PutBackListeners(std::vector<engine::Event<>>& from, std::vector<CoreStats>& to) {
  for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) to[i].OnCurrentValueZero = std::move(from[i]);
}
// Moved out (not copied), so the subscription tokens still find their listeners afterwards.
std::vector<engine::Event<>> TakeListeners(std::vector<CoreStats>& list) {
  std::vector<engine::Event<>> events;
  events.reserve(list.size());
  for (CoreStats& s : list) events.push_back(std::move(s.OnCurrentValueZero));
  return events;
}
// The first item whose count no rule can use (negative, or far past anything the game hands out), as the path
// of its field; empty when every count is usable. Counts are cast to whole numbers where they are spent.
std::string UnusableItemCount(const nlohmann::json& file) {
  const auto items = file.find("<ItemAttribute>k__BackingField");
  if (items == file.end() || !items->is_array()) return {};
  for (std::size_t i = 0; i < items->size(); ++i) {
    const nlohmann::json& item = (*items)[i];
    if (!item.is_object()) continue;
    const auto value = item.find("currentValue");
    if (value == item.end() || !value->is_number()) continue;
    const double count = value->get<double>();
    if (!(count >= 0.0 && count <= attr::kMaxItemCount))
      return fmt::format("<ItemAttribute>k__BackingField[{}].currentValue", i);
  }
  return {};
}
}  // namespace

std::vector<CoreStats>* BaseStats::List(int attType) {
  switch (attType) {
    case 0: return &BaseAttribute;
    case 1: return &BuffAttribute;
    case 2: return &ItemAttribute;
    default: return nullptr;
  }
}

const std::vector<CoreStats>* BaseStats::List(int attType) const { return const_cast<BaseStats*>(this)->List(attType); }

CoreStats& BaseStats::Attribute(int attType, int attNum) {
  std::vector<CoreStats>* list = List(attType);
  if (!list) throw std::out_of_range(fmt::format("attribute list {} does not exist (0, 1 or 2)", attType));
  if (attNum < 0 || static_cast<std::size_t>(attNum) >= list->size())
    throw std::out_of_range(
        fmt::format("{} of '{}' has no entry {} (it holds {})", ListName(attType), name(), attNum, list->size()));
  return (*list)[static_cast<std::size_t>(attNum)];
}

const CoreStats& BaseStats::Attribute(int attType, int attNum) const {
  return const_cast<BaseStats*>(this)->Attribute(attType, attNum);
}

void BaseStats::InitBaseAttributes() {
  // Index loop: a zero-event listener may touch the list.
  for (std::size_t i = 0; i < BaseAttribute.size(); ++i) BaseAttribute[i].Init();
}

bool BaseStats::ReadSave(std::string_view text, std::string_view sourceName) {
  std::vector<engine::Event<>> base = TakeListeners(BaseAttribute);
  std::vector<engine::Event<>> buff = TakeListeners(BuffAttribute);
  std::vector<engine::Event<>> item = TakeListeners(ItemAttribute);
  // A failed read leaves the lists as they were: the listeners go back either way.
  nlohmann::json file;
  bool read = engine::json::Parse(text, sourceName, file);
  if (const std::string field = read ? UnusableItemCount(file) : std::string(); !field.empty()) {
    engine::log::Error("Could not read {}: \"{}\" must lie between 0 and {}; nothing was loaded", sourceName, field,
                       attr::kMaxItemCount);
    read = false;
  }
  read = read && engine::json::ReadJson(file, *this, sourceName);
  PutBackListeners(base, BaseAttribute);
  PutBackListeners(buff, BuffAttribute);
  PutBackListeners(item, ItemAttribute);
  return read;
}

void BaseStats::OnCreate() {
  CoreComponent::OnCreate();
  InitBaseAttributes();
}
