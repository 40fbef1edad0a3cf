/*
 * Turns a weapon's JSON file into a shared WeaponDataSO and checks that its parts fit together.
 * Load goes through the engine's assets to ReadAsset, which parses the file and hands the value to
 * FromJson. FromJson fills the object key by key, resolving controller and sound names as it goes,
 * and then runs Problem over the finished whole. A failure at any step ends in nullptr, so a
 * half-filled asset does not leave FromJson.
 */
#include "weapons/weapon_data_so.h"

#include <fmt/format.h>

#include <limits>
#include <optional>
#include <string>
#include <typeinfo>

#include "engine/anim/animation_library.h"
#include "engine/data/assets.h"
#include "engine/data/json_file.h"
#include "engine/base/log.h"
#include "weapons/weapon_sounds.h"

std::vector<WeaponComponentKind> WeaponDataSO::GetAllDependencies() const {
  std::vector<WeaponComponentKind> kinds;
  kinds.reserve(ComponentData.size());
  // Records are dereferenced unchecked, so the list must hold no null; AddData and FromJson both
  // keep null out.
  for (const auto& d : ComponentData) kinds.push_back(d->ComponentDependecny());
  return kinds;
}

void WeaponDataSO::AddData(std::unique_ptr<::ComponentData> data) {
  if (!data) return;
  const ::ComponentData& added = *data;
  for (const auto& d : ComponentData) {
    const ::ComponentData& held = *d;
    // typeid on a reference gives the object's own type, so a record of a subclass counts as a
    // different kind. A rejected record is destroyed with the parameter on return.
    if (typeid(held) == typeid(added)) return;
  }
  ComponentData.push_back(std::move(data));
}

AssetProblem WeaponDataSO::Problem() const {
  if (NumberOfAttacks < 1)
    return {"NumberOfAttacks", fmt::format("is {}; a weapon needs at least one attack", NumberOfAttacks)};
  // The cast relies on the check above: a negative count would turn into a huge unsigned one.
  const auto attacks = static_cast<std::size_t>(NumberOfAttacks);
  // Too few sounds fail but spare ones pass: with 3 attacks, 2 clips are a problem and 4 are fine.
  if (audioClip.size() < attacks)
    return {"audioClip", fmt::format("has {} sounds; the combo has {} attacks", audioClip.size(), attacks)};
  bool hitBox = false;
  // Settled before the main loop so that record order does not matter; a DamageData at index 0 may
  // rely on a hit box at index 1.
  for (const auto& d : ComponentData) hitBox = hitBox || dynamic_cast<const ActionHitBoxData*>(d.get());
  for (std::size_t i = 0; i < ComponentData.size(); ++i) {
    const ::ComponentData& d = *ComponentData[i];
    const std::string where = fmt::format("ComponentData[{}] ({})", i, d.name);
    // A record that gives no count has no per-attack list, and the length check skips it.
    if (const auto count = d.AttackDataCount(); count && *count < attacks)
      return {where + ".AttackData", fmt::format("has {} entries; the combo has {} attacks", *count, attacks)};
    // The record knows only its own field, so its place in the list is put in front before the
    // problem is passed on.
    if (AssetProblem p = d.Problem()) return {where + "." + p.field, p.what};
    // dynamic_cast also accepts subclasses, unlike the exact comparison in AddData, so a derived
    // damage record needs a hit box too.
    const bool dealsHits = dynamic_cast<const DamageData*>(&d) || dynamic_cast<const KnockBackData*>(&d) ||
                           dynamic_cast<const PoiseDamageData*>(&d);
    if (dealsHits && !hitBox)
      return {where, "needs an ActionHitBoxData record in the same weapon to find what it hits"};
  }
  return {};
}

namespace {

void Report(std::string_view source, const AssetProblem& p) {
  engine::log::Error("Could not read {}: \"{}\" {}; the weapon was not loaded", source, p.field, p.what);
}

}  // namespace

std::shared_ptr<WeaponDataSO> WeaponDataSO::FromJson(const nlohmann::json& value, std::string_view source,
                                                     engine::json::UnknownKeys unknownKeys) {
  // Logs the problem and yields the nullptr to return, so each check below can end the read in one
  // statement.
  auto fail = [&](std::string field, std::string what) -> std::shared_ptr<WeaponDataSO> {
    Report(source, {std::move(field), std::move(what)});
    return nullptr;
  };
  if (!value.is_object()) return fail("(top)", "is not an object");
  auto data = std::make_shared<WeaponDataSO>();
  engine::json::KeyedObject keys(value);

  const nlohmann::json* controller = keys.Find("AnimationController");
  if (!controller || !controller->is_string())
    return fail("AnimationController", "is missing; it names a controller in assets/anim");
  data->AnimationController = engine::AnimationLibrary::FindController(controller->get<std::string>());
  if (!data->AnimationController)
    return fail("AnimationController",
                fmt::format("names \"{}\", which no file in assets/anim defines", controller->get<std::string>()));

  const nlohmann::json* attacks = keys.Find("NumberOfAttacks");
  // The pointer is tested before it is used. A fraction such as 2.5 is refused here, while 0 or -1
  // passes through the full int range and is left to Problem, which names the value in its
  // message.
  const std::optional<int> count =
      !attacks || !attacks->is_number_integer()
          ? std::nullopt
          : engine::json::Number<int>(*attacks, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  if (!count) return fail("NumberOfAttacks", "is missing or not a whole number");
  data->NumberOfAttacks = *count;

  const nlohmann::json* clips = keys.Find("audioClip");
  if (!clips || !clips->is_array()) return fail("audioClip", "is missing or not a list of sound names");
  for (std::size_t i = 0; i < clips->size(); ++i) {
    const auto& name = (*clips)[i];
    if (!name.is_string()) return fail(fmt::format("audioClip[{}]", i), "is not a sound name");
    // Names are resolved while the weapon is read, so a clip registered from code has to be
    // registered before a weapon that names it is loaded.
    engine::AudioClipPtr clip = WeaponSounds::Find(name.get<std::string>());
    if (!clip)
      return fail(fmt::format("audioClip[{}]", i),
                  fmt::format("names \"{}\", which is no known sound", name.get<std::string>()));
    data->audioClip.push_back(std::move(clip));
  }

  const nlohmann::json* list = keys.Find("ComponentData");
  if (!list || !list->is_array()) return fail("ComponentData", "is missing or not a list");
  for (std::size_t i = 0; i < list->size(); ++i) {
    const auto& entry = (*list)[i];
    const std::string where = fmt::format("ComponentData[{}]", i);
    const auto kind = entry.is_object() ? entry.find("kind") : entry.end();
    // The order of these tests matters: kind is dereferenced only once the entry is known to be an
    // object that has the key.
    if (!entry.is_object() || kind == entry.end() || !kind->is_string())
      return fail(where + ".kind", fmt::format("is missing; it is one of {}", fmt::join(ComponentDataKinds(), ", ")));
    std::unique_ptr<::ComponentData> record = MakeComponentData(kind->get<std::string>());
    if (!record)
      return fail(where + ".kind", fmt::format("is \"{}\"; it is one of {}", kind->get<std::string>(),
                                               fmt::join(ComponentDataKinds(), ", ")));
    // The record reports a wrongly typed field itself, with the entry's place in the file; "kind" is the list's
    // own key, not one of the record's fields.
    nlohmann::json fields = entry;
    fields.erase("kind");
    if (!record->Read(fields, fmt::format("{} {} ({})", source, where, record->name), unknownKeys)) return nullptr;
    // Appended directly and not through AddData, so two entries of one kind both stay; GetData
    // then returns the first of them.
    data->ComponentData.push_back(std::move(record));
  }

  // Runs only after everything is read, because the checks compare the attack count with the
  // sounds and records.
  if (AssetProblem p = data->Problem()) {
    Report(source, p);
    return nullptr;
  }
  std::vector<std::string> unknown;
  // Has to follow the last Find, since it gathers the keys that nothing above asked for.
  keys.GatherUnasked(unknown);
  if (!engine::json::ReportUnknownKeys(source, unknown, unknownKeys)) return nullptr;
  return data;
}

std::shared_ptr<const WeaponDataSO> WeaponDataSO::ReadAsset(std::string_view name,
                                                            engine::json::UnknownKeys unknownKeys) {
  const std::string file = fmt::format("data/weapons/{}.json", name);
  const std::optional<nlohmann::json> value = engine::json::LoadAssetJson(file);
  // The loader takes the asset-relative name, while error messages get the full path from
  // AssetPath.
  return value ? FromJson(*value, engine::files::AssetPath(file), unknownKeys) : nullptr;
}

std::shared_ptr<const WeaponDataSO> WeaponDataSO::Load(std::string_view name) {
  return engine::GetAsset<WeaponDataSO>(name);
}
