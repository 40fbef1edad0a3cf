#pragma once
// Component data: the record a weapon data asset holds for each weapon component the weapon needs.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/data/json_fields.h"

#include "weapons/attack_data.h"

/// Identifies a weapon component class: its class name ("ActionHitBox"), which is also the id it is created by
/// at run time (engine::ComponentKinds). Kinds compare exactly: a subclass has a name of its own.
using WeaponComponentKind = std::string;

/// What is wrong with a data asset: the field (a path such as "AttackData[2].damage") and what is wrong with it.
struct AssetProblem {
  std::string field;
  std::string what;
  explicit operator bool() const { return !what.empty(); }
};

/// Base of every component-data kind.
class ComponentData {
 public:
  virtual ~ComponentData() = default;

  /// Authoring label: the record's class name ("DamageData").
  std::string name;
  /// The weapon component kind this record configures.
  const WeaponComponentKind& ComponentDependecny() const { return componentDependecny; }

  /// Stores the component kind (each kind names its own).
  virtual void SetComponentDepedency() = 0;
  /// Labels the per-attack entries Attack 1, Attack 2, ... (nothing for kinds without attack data).
  virtual void SetAttackDataNames() {}
  /// Sizes the per-attack array to the combo length (nothing for kinds without attack data).
  virtual void InitializeAttackData(int /*numberOfAttacks*/) {}

  /// Entries in the per-attack array, or nothing for kinds that have none.
  virtual std::optional<std::size_t> AttackDataCount() const { return std::nullopt; }
  /// Fills the record's fields from one entry of a data file; false (and one logged error naming `source` and
  /// the field) when a value has the wrong type, or with kRefuse a key no field takes.
  virtual bool Read(const nlohmann::json& value, std::string_view source, engine::json::UnknownKeys unknownKeys) = 0;
  /// What else the record needs to be usable (beyond the length of its per-attack array), or no problem.
  virtual AssetProblem Problem() const { return {}; }

 protected:
  WeaponComponentKind componentDependecny;
};

/// The typed layer: a component-data kind with one attack-data entry of kind T per attack.
template <class T>
class ComponentDataOf : public ComponentData {
 public:
  /// Entry i is used while the weapon's attack counter is i.
  const std::vector<T>& AttackData() const { return attackData; }
  std::vector<T>& AttackData() { return attackData; }

  void SetAttackDataNames() override {
    for (std::size_t i = 0; i < attackData.size(); ++i) attackData[i].SetAttackName(static_cast<int>(i) + 1);
  }
  void InitializeAttackData(int numberOfAttacks) override {
    const std::size_t wanted = numberOfAttacks < 0 ? 0 : static_cast<std::size_t>(numberOfAttacks);
    if (attackData.size() == wanted) return;
    attackData.resize(wanted);  // keeps the first entries, new slots are fresh default records
    SetAttackDataNames();
  }
  std::optional<std::size_t> AttackDataCount() const override { return attackData.size(); }

 protected:
  std::vector<T> attackData;
};

class ActionHitBoxData : public ComponentDataOf<AttackActionHitBox> {
 public:
  ActionHitBoxData();
  int DetectableLayers = 0;  ///< physics-layer mask, bit n = layer n
  void SetComponentDepedency() override;
  bool Read(const nlohmann::json& value, std::string_view source, engine::json::UnknownKeys unknownKeys) override;
  template <class V>
  void Fields(V& v) {
    v("DetectableLayers", DetectableLayers);
    v("AttackData", attackData);
  }
};

class DamageData : public ComponentDataOf<AttackDamage> {
 public:
  DamageData();
  void SetComponentDepedency() override;
  bool Read(const nlohmann::json& value, std::string_view source, engine::json::UnknownKeys unknownKeys) override;
  template <class V>
  void Fields(V& v) {
    v("AttackData", attackData);
  }
};

class KnockBackData : public ComponentDataOf<AttackKnockBack> {
 public:
  KnockBackData();
  void SetComponentDepedency() override;
  bool Read(const nlohmann::json& value, std::string_view source, engine::json::UnknownKeys unknownKeys) override;
  template <class V>
  void Fields(V& v) {
    v("AttackData", attackData);
  }
};

class PoiseDamageData : public ComponentDataOf<AttackPoiseDamage> {
 public:
  PoiseDamageData();
  void SetComponentDepedency() override;
  bool Read(const nlohmann::json& value, std::string_view source, engine::json::UnknownKeys unknownKeys) override;
  template <class V>
  void Fields(V& v) {
    v("AttackData", attackData);
  }
};

class MovementData : public ComponentDataOf<AttackMovement> {
 public:
  MovementData();
  void SetComponentDepedency() override;
  bool Read(const nlohmann::json& value, std::string_view source, engine::json::UnknownKeys unknownKeys) override;
  template <class V>
  void Fields(V& v) {
    v("AttackData", attackData);
  }
};

class WeaponSpriteData : public ComponentDataOf<AttackSprites> {
 public:
  WeaponSpriteData();
  void SetComponentDepedency() override;
  bool Read(const nlohmann::json& value, std::string_view source, engine::json::UnknownKeys unknownKeys) override;
  template <class V>
  void Fields(V& v) {
    v("AttackData", attackData);
  }
};

class AttackSkillData : public ComponentDataOf<AttackSKill> {
 public:
  AttackSkillData();
  float drawnNum = 0;        ///< seconds the life-steal buff lasts
  int DetectableLayers = 0;  ///< physics-layer mask
  void SetComponentDepedency() override;
  bool Read(const nlohmann::json& value, std::string_view source, engine::json::UnknownKeys unknownKeys) override;
  AssetProblem Problem() const override;
  template <class V>
  void Fields(V& v) {
    v("drawnNum", drawnNum);
    v("DetectableLayers", DetectableLayers);
    v("AttackData", attackData);
  }
};

/// Charged attacks; no per-attack data.
class InputHoldData : public ComponentData {
 public:
  InputHoldData();
  void SetComponentDepedency() override;
  bool Read(const nlohmann::json& value, std::string_view source, engine::json::UnknownKeys unknownKeys) override;
  template <class V>
  void Fields(V&) {}
};

/// A fresh record of the named component-data kind ("DamageData"), or nothing for an unknown name.
std::unique_ptr<ComponentData> MakeComponentData(std::string_view kind);
/// The component-data kind names a data file may use, in table order.
const std::vector<std::string>& ComponentDataKinds();
/// The weapon component kind a component-data kind configures ("DamageData" -> "Damage"), or "" if unknown.
std::string ComponentKindOfData(std::string_view dataKind);
