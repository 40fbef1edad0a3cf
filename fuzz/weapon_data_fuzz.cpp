// Weapon data files: any text gives either a usable weapon (every attack has its sound and its per-attack
// entries) or nothing and one error naming the file.
#include <nlohmann/json.hpp>

#include "engine/data/json_record.h"
#include "fuzz_support.h"
#include "weapons/weapon_data_so.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Start();
  engine::LogCapture log;
  nlohmann::json value;
  std::shared_ptr<WeaponDataSO> weapon;
  if (engine::json::Parse(fuzz::Text(data, size), "fuzz.json", value))
    weapon = WeaponDataSO::FromJson(value, "fuzz.json");
  fuzz::CheckErrors(log, weapon != nullptr, "fuzz.json");
  if (!weapon) return 0;
  fuzz::Check(!weapon->Problem(), "an accepted weapon is unusable");
  fuzz::Check(weapon->AnimationController != nullptr, "an accepted weapon has no controller");
  const auto attacks = static_cast<std::size_t>(weapon->NumberOfAttacks);
  fuzz::Check(weapon->audioClip.size() >= attacks, "an attack has no sound");
  for (const auto& record : weapon->ComponentData)
    if (const auto count = record->AttackDataCount()) fuzz::Check(*count >= attacks, "an attack has no data");
  return 0;
}
