#include "dungeon/prop.h"

#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace {

// Reads one optional key; false (with `why` filled) when it has the wrong type.
template <class T>
bool Optional(const nlohmann::json& j, const char* key, T& out, std::string& why) {
  const auto it = j.find(key);
  if (it == j.end()) return true;
  try {
    out = it->template get<T>();
    return true;
  } catch (const nlohmann::json::exception&) {
    why = std::string("\"") + key + "\" has the wrong type";
    return false;
  }
}

}  // namespace

std::shared_ptr<const Prop> Prop::FromJson(const nlohmann::json& j, std::string name, std::string_view source) {
  if (!j.is_object()) {
    engine::log::Error("Prop file {0} is not a JSON object", source);
    return nullptr;
  }
  auto p = std::make_shared<Prop>();
  p->name = std::move(name);
  std::string why;
  std::vector<int> size{p->PropSize.x, p->PropSize.y};
  const bool typesOk =
      Optional(j, "PropSprite", p->PropSprite, why) && Optional(j, "GameObjectProp", p->GameObjectProp, why) &&
      Optional(j, "isCol", p->isCol, why) && Optional(j, "PropSize", size, why) &&
      Optional(j, "cornerPropPlacementChance", p->cornerPropPlacementChance, why) &&
      Optional(j, "IsBox", p->IsBox, why) && Optional(j, "UpWall", p->UpWall, why) &&
      Optional(j, "Corner", p->Corner, why) && Optional(j, "NearWallUP", p->NearWallUP, why) &&
      Optional(j, "NearWallDown", p->NearWallDown, why) && Optional(j, "NearWallRight", p->NearWallRight, why) &&
      Optional(j, "NearWallLeft", p->NearWallLeft, why) && Optional(j, "Inner", p->Inner, why) &&
      Optional(j, "PlacementQuantityMin", p->PlacementQuantityMin, why) &&
      Optional(j, "PlacementQuantityMax", p->PlacementQuantityMax, why) &&
      Optional(j, "PlaceAsGroup", p->PlaceAsGroup, why) && Optional(j, "GroupMinCount", p->GroupMinCount, why) &&
      Optional(j, "GroupMaxCount", p->GroupMaxCount, why);
  if (typesOk) {
    if (size.size() != 2 || size[0] < 1 || size[1] < 1) {
      why = "\"PropSize\" needs two whole numbers of 1 or more";
    } else if (!(p->cornerPropPlacementChance >= 0.0f && p->cornerPropPlacementChance <= 1.0f)) {
      why = "\"cornerPropPlacementChance\" must lie between 0 and 1";
    } else if (p->PlacementQuantityMin < 1 || p->PlacementQuantityMax < p->PlacementQuantityMin) {
      why = "\"PlacementQuantityMin\" must be at least 1 and not above \"PlacementQuantityMax\"";
    } else if (p->GroupMinCount < 1 || p->GroupMaxCount < p->GroupMinCount) {
      why = "\"GroupMinCount\" must be at least 1 and not above \"GroupMaxCount\"";
    } else if (p->GameObjectProp.empty()) {
      why = "\"GameObjectProp\" names no object template";
    }
  }
  if (!why.empty()) {
    engine::log::Error("Prop file {0}: {1}", source, why);
    return nullptr;
  }
  p->PropSize = {size[0], size[1]};
  return p;
}

std::shared_ptr<const Prop> Prop::Load(const std::string& path) {
  static std::map<std::string, std::shared_ptr<const Prop>> loaded;
  if (auto it = loaded.find(path); it != loaded.end()) return it->second;
  std::ifstream in(path);
  if (!in) {
    engine::log::Error("Prop file {0} could not be opened", path);
    return nullptr;
  }
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    engine::log::Error("Prop file {0} is not valid JSON: {1}", path, e.what());
    return nullptr;
  }
  auto prop = FromJson(j, std::filesystem::path(path).stem().string(), path);
  if (prop) loaded.emplace(path, prop);
  return prop;
}
