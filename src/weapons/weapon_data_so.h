#pragma once
// WeaponDataSO: everything that makes one weapon differ from another, read from assets/data/weapons/*.json.
//
// File shape:
//   { "AnimationController": "<controller in assets/anim>",
//     "NumberOfAttacks": 3,
//     "audioClip": ["<sound name>", ...],                    one per attack at least
//     "ComponentData": [ { "kind": "ActionHitBoxData", "DetectableLayers": 2048,
//                          "AttackData": [ { "Hitbox": { "x": 0, "y": -0.5, "width": 1.5, "height": 1 } }, ... ] },
//                        { "kind": "DamageData", "AttackData": [ { "Amount": 10 }, ... ] }, ... ] }
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/json_fields.h"
#include "weapons/component_data.h"

class WeaponDataSO {
 public:
  /// Installed on the weapon's animator when the weapon is built.
  engine::ControllerPtr AnimationController;
  /// Length of the combo; the attack counter runs 0 .. NumberOfAttacks - 1.
  int NumberOfAttacks = 1;
  /// One record per weapon component the weapon needs, in the order the generator builds them.
  std::vector<std::unique_ptr<::ComponentData>> ComponentData;
  /// Clip of attack i, played when attack i begins.
  std::vector<engine::AudioClipPtr> audioClip;

  /// The first record that is a T, or nullptr.
  template <class T>
  const T* GetData() const {
    for (const auto& d : ComponentData)
      if (auto* t = dynamic_cast<const T*>(d.get())) return t;
    return nullptr;
  }
  /// The component kind of every record, in list order (repeats kept).
  std::vector<WeaponComponentKind> GetAllDependencies() const;
  /// Authoring: appends the record unless one of exactly the same kind is present (then nothing changes).
  void AddData(std::unique_ptr<::ComponentData> data);

  /// The weapon asset `name` ("sword" reads "data/weapons/sword.json"), loaded once by the engine's assets and
  /// shared read-only. A bad or missing file logs one error naming the file and the field and gives nullptr (and
  /// is not retried).
  static std::shared_ptr<const WeaponDataSO> Load(std::string_view name);
  /// How the engine's assets read the weapon `name` (see engine::ReadsItself).
  static std::shared_ptr<const WeaponDataSO> ReadAsset(std::string_view name, engine::json::UnknownKeys unknownKeys);
  /// Builds an asset from parsed text; `source` names it in the error. nullptr and one error when it is bad.
  static std::shared_ptr<WeaponDataSO> FromJson(
      const nlohmann::json& value, std::string_view source,
      engine::json::UnknownKeys unknownKeys = engine::json::UnknownKeys::kIgnore);
  /// The first thing that makes the asset unusable, or no problem: a combo of at least one attack, a sound and
  /// an attack-data entry per attack, the charge-level tables of the skill, and a hit box wherever damage,
  /// knockback or poise damage is dealt.
  AssetProblem Problem() const;
};
