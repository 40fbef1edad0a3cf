/*
 * Turns a prop's JSON file into a checked, read-only Prop. Load asks the asset store, ReadAsset
 * parses the file and names the prop after it, and FromJson reads the fields through a PropReader.
 * The reader holds the first error and then ignores further reads, so FromJson can list all fields
 * in a row and test once at the end. Any error gives null, never a half-read prop.
 */
#include "dungeon/prop.h"

#include <filesystem>
#include <optional>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/data/assets.h"
#include "engine/data/files.h"
#include "engine/data/json_file.h"
#include "engine/base/log.h"

namespace {

// A prop stands in a room; no room holds a footprint wider than this, and far larger ones would only make
// placement search every cell for nothing.
constexpr int kMaxPropSide = 16;
// More copies than this would fill every room of a floor many times over.
constexpr int kMaxCopies = 1000;

// Reads the JSON fields of a prop one by one; the first bad one leaves `why` filled and the rest untouched.
struct PropReader {
  engine::json::KeyedObject keys;
  // Empty means no error so far; Find tests it before each field.
  std::string why;

  // Null means either a missing key or an earlier error. In both cases the caller leaves the field
  // at its default.
  const nlohmann::json* Find(const char* key) {
    if (!why.empty()) return nullptr;
    return keys.Find(key);
  }
  void Flag(const char* key, bool& out) {
    if (const nlohmann::json* v = Find(key)) {
      if (v->is_boolean())
        out = v->get<bool>();
      else
        why = fmt::format("\"{}\" must be true or false", key);
    }
  }
  void Text(const char* key, std::string& out) {
    if (const nlohmann::json* v = Find(key)) {
      if (v->is_string())
        out = v->get<std::string>();
      else
        why = fmt::format("\"{}\" must be a string", key);
    }
  }
  // Both ends are allowed. T is deduced from `out` and both bounds, so all three need the same
  // type: a float field takes 0.0f and 1.0f, not 0 and 1.
  template <class T>
  void Number(const char* key, T& out, T lo, T hi) {
    if (const nlohmann::json* v = Find(key)) {
      if (const std::optional<T> n = engine::json::Number<T>(*v, lo, hi))
        out = *n;
      else
        why = fmt::format("\"{}\" must be a {} from {} to {}", key, std::is_integral_v<T> ? "whole number" : "number",
                          lo, hi);
    }
  }
  void Size(const char* key, glm::ivec2& out) {
    if (const nlohmann::json* v = Find(key)) {
      // Both stay empty unless the value is a pair, so a wrong shape and a bad side end in the
      // same message. [2, 1] is two wide and one high; [2] and [0, 1] are refused. `out` changes
      // only when both sides are good.
      std::optional<int> w, h;
      if (v->is_array() && v->size() == 2) {
        w = engine::json::Number<int>((*v)[0], 1, kMaxPropSide);
        h = engine::json::Number<int>((*v)[1], 1, kMaxPropSide);
      }
      if (w && h)
        out = {*w, *h};
      else
        why = fmt::format("\"{}\" needs two whole numbers from 1 to {}", key, kMaxPropSide);
    }
  }
};

}  // namespace

std::shared_ptr<const Prop> Prop::FromJson(const nlohmann::json& j, std::string name, std::string_view source,
                                           engine::json::UnknownKeys unknownKeys) {
  if (!j.is_object()) {
    engine::log::Error("Prop file {0} is not a JSON object", source);
    return nullptr;
  }
  auto p = std::make_shared<Prop>();
  p->name = std::move(name);
  PropReader r{engine::json::KeyedObject(j), {}};
  r.Text("PropSprite", p->PropSprite);
  r.Text("GameObjectProp", p->GameObjectProp);
  r.Flag("isCol", p->isCol);
  r.Size("PropSize", p->PropSize);
  r.Number("cornerPropPlacementChance", p->cornerPropPlacementChance, 0.0f, 1.0f);
  r.Flag("IsBox", p->IsBox);
  r.Flag("UpWall", p->UpWall);
  r.Flag("Corner", p->Corner);
  r.Flag("NearWallUP", p->NearWallUP);
  r.Flag("NearWallDown", p->NearWallDown);
  r.Flag("NearWallRight", p->NearWallRight);
  r.Flag("NearWallLeft", p->NearWallLeft);
  r.Flag("Inner", p->Inner);
  r.Number("PlacementQuantityMin", p->PlacementQuantityMin, 1, kMaxCopies);
  r.Number("PlacementQuantityMax", p->PlacementQuantityMax, 1, kMaxCopies);
  r.Flag("PlaceAsGroup", p->PlaceAsGroup);
  r.Number("GroupMinCount", p->GroupMinCount, 1, kMaxCopies);
  r.Number("GroupMaxCount", p->GroupMaxCount, 1, kMaxCopies);
  std::string why = std::move(r.why);
  if (why.empty()) {
    // Compares the final values, defaults included: a file that gives only "PlacementQuantityMin":
    // 3 is refused, because the maximum is still 1. Equal ends are fine.
    if (p->PlacementQuantityMax < p->PlacementQuantityMin) {
      why = "\"PlacementQuantityMin\" must not be above \"PlacementQuantityMax\"";
    } else if (p->GroupMaxCount < p->GroupMinCount) {
      why = "\"GroupMinCount\" must not be above \"GroupMaxCount\"";
    } else if (p->GameObjectProp.empty()) {
      // The template name has no usable default, so this is the one key a file cannot leave out.
      why = "\"GameObjectProp\" names no object template";
    }
  }
  if (!why.empty()) {
    engine::log::Error("Prop file {0}: {1}", source, why);
    return nullptr;
  }
  std::vector<std::string> unknown;
  // All fields have been asked for by now, because an error would have returned above. A field
  // added to Prop must be read before this point, or its key is reported as unknown.
  r.keys.GatherUnasked(unknown);
  if (!engine::json::ReportUnknownKeys(source, unknown, unknownKeys)) return nullptr;
  return p;
}

std::shared_ptr<const Prop> Prop::ReadAsset(std::string_view path, engine::json::UnknownKeys unknownKeys) {
  const std::string file(path);
  const std::optional<nlohmann::json> j = engine::json::ReadJsonFile(file, "Prop file");
  // The stem is the name without folder and ending: "data/props/crate.json" gives "crate".
  return j ? FromJson(*j, std::filesystem::path(file).stem().string(), file, unknownKeys) : nullptr;
}

std::shared_ptr<const Prop> Prop::Load(const std::string& path) { return engine::GetAsset<Prop>(path); }
