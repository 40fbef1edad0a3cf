/*
 * Turns the hub's JSON layout into objects standing in a scene. HubCharacters gives the cached
 * layout, which ReadAsset loads and ParseHubLayout checks; FurnishHubCharacters then walks it, and
 * HubCharacterTemplate registers a template per character whose callback runs BuildHubCharacter
 * when a copy is made. Parsing is forgiving by entry: a bad character or place is logged and
 * dropped while the rest stays, but a malformed list or refused unknown keys give an empty layout.
 * Characters have to be parsed before the lists that name them, because those names are looked up
 * among the characters already accepted. The template registry is shared and keyed by character
 * name.
 */
#include "content/scenes/hub_characters.h"

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "content/hud/bubble_placement.h"
#include "content/draw_order.h"
#include "content/art/economy_art.h"
#include "core/scene_records.h"
#include "core/base_stats.h"
#include "economy/instantiate_npc.h"
#include "economy/npc.h"
#include "economy/npc_function.h"
#include "economy/npc_kind.h"
#include "engine/anim/animator.h"
#include "engine/object/api.h"
#include "engine/object/component.h"
#include "engine/data/assets.h"
#include "engine/data/json_file.h"
#include "engine/data/json_record.h"
#include "engine/base/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/layers.h"
#include "engine/render/light2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"

namespace {

constexpr const char* kLayoutFile = "data/economy/hub_characters.json";
constexpr int kPlayerLayer = 10;
/// Characters stand on a layer of their own, so that opened dungeon chests (moved to layer 0) drop out of reach.
constexpr int kCharacterLayer = 9;

bool IsVillager(const std::string& look) {
  const auto& looks = NpcLooks();
  return std::find(looks.begin(), looks.end(), look) != looks.end();
}

// ParseCharacter refuses a look that fails this test, and Picture relies on that: its last branch
// treats whatever is neither a chest nor a brazier as a villager. A new kind of art therefore
// needs an entry here and a branch there.
bool KnownLook(const std::string& look) {
  return IsVillager(look) || look == "chest_item" || look == "chest_medicine" || look == "brazier";
}

// A field of a character or a place that cannot be used: thrown with the field's name, caught where the record
// is left out.
struct BadField : std::invalid_argument {
  BadField(const std::string& field, const std::string& what) : std::invalid_argument("\"" + field + "\" " + what) {}
};

// Prices, counts and steps are whole numbers; no offer of the hub comes anywhere near this.
constexpr int kMostHubNumber = 1000000;
// A rotation longer than this would keep a character away for good, as far as a player can tell.
constexpr int kMostSpotRotation = 10;

// An absent optional field gives an empty string, but a field that is present with the wrong type
// throws even when it is optional. An empty text passes here, so a caller that needs content has
// to check for it, as ParseCharacter does for the name.
std::string Text(engine::json::KeyedObject& j, const char* field, bool required) {
  const nlohmann::json* it = j.Find(field);
  if (!it) {
    if (required) throw BadField(field, "is missing");
    return {};
  }
  if (!it->is_string()) throw BadField(field, "must be a text in quotes");
  return it->get<std::string>();
}

// An absent optional field gives 0 without being held against `lo` and `hi`. Every optional field
// read this way has a range starting at 0, so the result is still in range; a field with a higher
// minimum would need its own default.
int Whole(engine::json::KeyedObject& j, const char* field, int lo, int hi, bool required) {
  const nlohmann::json* it = j.Find(field);
  if (!it) {
    if (required) throw BadField(field, "is missing");
    return 0;
  }
  const std::optional<int> n = engine::json::Number<int>(*it, lo, hi);
  if (!n) throw BadField(field, fmt::format("must be a whole number from {} to {}", lo, hi));
  return *n;
}

HubCharacter ParseCharacter(const nlohmann::json& record, engine::json::KeyedObject& j) {
  // Checked before the first lookup, so no field is asked for on a record that is a number, a list
  // or null.
  if (!record.is_object()) throw std::invalid_argument("it is not an object");
  HubCharacter c;
  c.name = Text(j, "name", true);
  c.look = Text(j, "look", true);
  c.NpcFunctionNum = Whole(j, "NpcFunctionNum", 0, npc_kind::kCount - 1, true);
  c.NpcAttNum = Whole(j, "NpcAttNum", 0, static_cast<int>(attr::kBaseCount) - 1, false);
  c.NpcConsume = Whole(j, "NpcConsume", 0, kMostHubNumber, false);
  c.attAddValue = Whole(j, "attAddValue", 0, kMostHubNumber, false);
  c.MaxAttCanAdd = Whole(j, "MaxAttCanAdd", 0, kMostHubNumber, false);
  if (const nlohmann::json* home = j.Find("isHomeNpc")) {
    if (!home->is_boolean()) throw BadField("isHomeNpc", "must be true or false");
    c.isHomeNpc = home->get<bool>();
  }
  c.dioContent = Text(j, "dioContent", false);
  c.bubble = Text(j, "bubble", false);
  // These two checks come after all the lookups. A record that parses has thus asked for each key
  // it may hold, and whatever GatherUnasked finds afterwards is truly unknown.
  if (c.name.empty()) throw BadField("name", "must not be empty");
  if (!KnownLook(c.look)) throw BadField("look", "names no art called \"" + c.look + "\"");
  return c;
}

// A place on the hub's floor, [x, y] in world units; the hub is a few dozen units across.
glm::vec2 Point(const nlohmann::json& j, const std::string& field) {
  constexpr float kFar = 1000.0f;
  // The shape test guards the indexing: j[0] and j[1] are touched only when `j` is a list of
  // exactly two. Anything else, such as null or [1, 2, 3], leaves both values empty and ends in
  // the one error below.
  const auto x = j.is_array() && j.size() == 2 ? engine::json::Number<float>(j[0], -kFar, kFar) : std::nullopt;
  const auto y = j.is_array() && j.size() == 2 ? engine::json::Number<float>(j[1], -kFar, kFar) : std::nullopt;
  if (!x || !y) throw BadField(field, fmt::format("must be a place [x, y] with numbers from {} to {}", -kFar, kFar));
  return {*x, *y};
}

// The list `field` of the layout (empty when absent); anything else than a list is refused.
const nlohmann::json& List(engine::json::KeyedObject& data, const char* field) {
  // Static because the function returns a reference: the empty list has to outlive the call.
  static const nlohmann::json kNone = nlohmann::json::array();
  const nlohmann::json* it = data.Find(field);
  if (!it) return kNone;
  if (!it->is_array()) throw BadField(field, "must be a list");
  return *it;
}

// --- the parts of a character ---------------------------------------------------------------------------------

/// Sizes a bubble to its text: as wide as its longest line up to `maxSize.x` (longer lines wrap), growing
/// upwards to hold the lines; an offer with its price takes more room than a prompt.
class BubbleFit : public engine::Component {
 public:
  engine::Ref<engine::Text> label;
  glm::vec2 maxSize{0.0f};

 protected:
  void Update() override {
    // Runs each frame, so the panel follows a text that is changed later. It does nothing while
    // the label or the panel's rect is missing.
    engine::Text* text = label.get();
    auto* panel = GetComponent<engine::RectTransform>();
    if (!text || !panel) return;
    constexpr float kPadX = 24.0f, kPadY = 16.0f, kMinWidth = 120.0f;
    // The width is measured first, since the height depends on where lines wrap. With a maximum of
    // 460, a text 300 wide gives a panel of 324, while one 600 wide is held at 460 and wraps at
    // 436. maxSize.x must not be below kMinWidth, or std::clamp is undefined; the narrowest bubble
    // here passes 150. maxSize.y is not used, so the height has a floor of 44 but no ceiling.
    const float width = std::clamp(text->PreferredSize(0.0f).x + kPadX, kMinWidth, maxSize.x);
    const float height = std::max(44.0f, text->PreferredSize(width - kPadX).y + kPadY);
    panel->sizeDelta = {width, height};
    // The label's box is 2 units wider than the width the height was measured with, so a line that
    // just fits there has some slack before it wraps.
    if (auto* box = text->GetComponent<engine::RectTransform>()) box->sizeDelta = {width - kPadX + 2.0f, height - 8.0f};
  }
};

/// A world-space canvas hanging above the character with a rounded panel and one label; the panel grows to
/// hold the label's text.
engine::Text* Bubble(engine::GameObject& parent, const char* name, float height, glm::vec2 size, int fontSize) {
  engine::GameObject* canvasObject = engine::CreateGameObject(name, &parent.transform());
  canvasObject->transform().SetLocalPosition({0.0f, height, 0.0f});
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::CanvasRenderMode::WorldSpace;
  canvas->sortingOrder = 6;
  engine::GameObject* panelObject = engine::CreateGameObject("Panel", &canvasObject->transform());
  auto* rect = panelObject->AddComponent<engine::RectTransform>();
  rect->sizeDelta = size;
  // The pivot is the middle of the bottom edge, so when BubbleFit changes sizeDelta the panel
  // grows upwards and to both sides instead of down over the character.
  rect->pivot = {0.5f, 0.0f};
  auto* panel = panelObject->AddComponent<engine::Image>();
  panel->color = {0.10f, 0.09f, 0.12f, 0.86f};
  panel->cornerRadius = 10.0f;
  panel->borderWidth = 2.0f;
  panel->borderColor = {0.96f, 0.80f, 0.45f, 0.8f};
  panel->raycastTarget = false;
  engine::Text* label =
      engine::MakeLabel(panelObject->transform(), "Text", "",
                        engine::UiPlace::At({0.5f, 0.5f}, {0.0f, 0.0f}, size - glm::vec2(16.0f, 8.0f)), fontSize);
  label->raycastTarget = false;
  label->lineSpacing = 1.1f;
  auto* fit = panelObject->AddComponent<BubbleFit>();
  fit->label = label;
  // `size` is the panel's starting size, but from BubbleFit's first update on only its width
  // counts, as the upper limit.
  fit->maxSize = size;
  panelObject->AddComponent<BubblePlacement>()->above = height;  // once its size is known
  return label;
}

// Sprite and animator names are built from the look, not from the character's name: "chest_item"
// gives the sprite "chest_item_closed" and the controller "chest_item", and a villager look "x"
// gives "npc_x_0" and "npc_x".
void Picture(engine::GameObject& root, const HubCharacter& c) {
  auto* renderer = root.AddComponent<engine::SpriteRenderer>();
  renderer->SetSortingOrder(draw_order::kStanding);
  auto* animator = root.AddComponent<engine::Animator>();
  if (c.look == "chest_item" || c.look == "chest_medicine") {
    renderer->SetSprite(c.look + "_closed");
    animator->SetController(c.look);
  } else if (c.look == "brazier") {
    renderer->SetSprite("brazier_cold");
    animator->SetController("brazier");
  } else {
    renderer->SetSprite("npc_" + c.look + "_0");
    animator->SetController("npc_" + c.look);
  }
}

}  // namespace

void BuildHubCharacter(engine::GameObject& root, const HubCharacter& c) {
  // Comes before Picture, which refers to sprites and controllers by name only.
  EnsureEconomyArt();
  root.SetTag(tags::kBox);
  root.SetLayer(kCharacterLayer);
  Picture(root, c);
  auto* feet = root.AddComponent<engine::BoxCollider2D>();
  // The body follows the service number while Picture follows the look. The two are not checked
  // against each other, so a record that pairs a chest's service with a villager's look gets that
  // villager's art on a chest's collider.
  const bool chest = c.NpcFunctionNum == npc_kind::kItemChest || c.NpcFunctionNum == npc_kind::kMedicineChest;
  feet->SetSize(chest ? glm::vec2(1.0f, 0.5f) : glm::vec2(0.6f, 0.3f));
  // The offset lifts the box to the character's feet: a chest's box spans 0.05 to 0.55 above the
  // root, the others' spans 0 to 0.3.
  feet->SetOffset({0.0f, chest ? 0.3f : 0.15f});
  if (c.NpcFunctionNum == npc_kind::kGuide) feet->SetIsTrigger(true);  // a spirit: the player walks through it

  auto* npc = root.AddComponent<Npc>();
  npc->dioContent = c.dioContent;
  npc->WhatIsPlayer = engine::LayerBit(kPlayerLayer);
  npc->NpcAttNum = c.NpcAttNum;
  npc->NpcFunctionNum = c.NpcFunctionNum;
  npc->NpcConsume = c.NpcConsume;
  npc->attAddValue = c.attAddValue;
  npc->MaxAttCanAdd = c.MaxAttCanAdd;
  npc->isHomeNpc = c.isHomeNpc;

  // A brazier uses the Npc's fields differently from the other kinds: dioTalk is the glow rather
  // than a speech bubble, and the prompt's canvas goes into `trigger`, which is set for no other
  // kind. Both start inactive. The early return keeps the code below from replacing them, and it
  // also means that the record's `bubble` key has no effect on a brazier.
  if (c.NpcFunctionNum == npc_kind::kBrazier) {
    // The prompt hangs over the bowl; lighting it shows the fire's glow (the "bubble" of a brazier).
    engine::Text* prompt = Bubble(root, "Prompt", 1.7f, {150.0f, 44.0f}, 22);
    npc->dioTmp = prompt;
    npc->trigger = &prompt->GetComponentInParent<engine::Canvas>()->gameObject();
    npc->trigger->SetActive(false);
    engine::GameObject* glow = engine::CreateGameObject("Glow", &root.transform());
    glow->transform().SetLocalPosition({0.0f, 0.6f, 0.0f});
    auto* light = glow->AddComponent<engine::Light2D>();
    light->SetColor(engine::Rgba(255, 170, 90));
    light->SetRadius(5.0f);
    light->SetIntensity(1.0f);
    glow->SetActive(false);
    npc->dioTalk = glow;
    return;
  }
  const bool wide = c.NpcFunctionNum == npc_kind::kGuide;
  engine::Text* text = Bubble(root, "Bubble", chest ? 1.3f : 1.9f,
                              wide ? glm::vec2(480.0f, 92.0f) : glm::vec2(460.0f, 72.0f), wide ? 19 : 20);
  if (!c.bubble.empty()) text->SetText(engine::UiText::Key(c.bubble));
  npc->dioTmp = text;
  // dioTalk is the whole canvas, not just the label, so switching it takes the panel and its text
  // together. It starts hidden.
  npc->dioTalk = &text->GetComponentInParent<engine::Canvas>()->gameObject();
  npc->dioTalk->SetActive(false);
}

HubLayout ParseHubLayout(const nlohmann::json& data, std::string_view source, engine::json::UnknownKeys unknownKeys) {
  HubLayout layout;
  if (!data.is_object()) {
    engine::log::Error("{0}: expected an object with \"characters\", \"placed\" and \"spots\"; the hub stays empty",
                       source);
    return layout;
  }
  // The lists themselves must be lists before anything is built: a hub half read from a broken file is worse
  // than an empty one that says why.
  const nlohmann::json* lists[4] = {};
  engine::json::KeyedObject top(data);
  std::vector<std::string> unknown;
  try {
    lists[0] = &List(top, "characters");
    lists[1] = &List(top, "placed");
    lists[2] = &List(top, "spots");
    lists[3] = &List(top, "spotCharacters");
  } catch (const BadField& e) {
    engine::log::Error("{0}: {1}; the hub stays empty", source, e.what());
    return layout;
  }
  std::set<std::string> names, leftOut;
  const nlohmann::json& characters = *lists[0];
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const nlohmann::json& record = characters[i];
    // The name is read on its own, before the record is parsed, so that an error further on can
    // still say whose record it was. The contains test is needed because operator[] on a const
    // object must not be given an absent key.
    const std::string label = record.is_object() && record.contains("name") && record["name"].is_string()
                                  ? record["name"].get<std::string>()
                                  : "";
    engine::json::KeyedObject keys(record, fmt::format("characters[{}]", i));
    try {
      HubCharacter c = ParseCharacter(record, keys);
      keys.GatherUnasked(unknown);  // a record left out has been told already
      // The first record with a name wins. If characters 0 and 4 are both called "a", the second
      // is dropped.
      if (!names.insert(c.name).second) throw std::invalid_argument("the name is used twice");
      layout.characters.push_back(std::move(c));
    } catch (const std::exception& e) {
      engine::log::Error("{0}: character {1} (\"{2}\") is left out: {3}", source, i, label, e.what());
      // A name already accepted is not marked as left out, because a usable character still stands
      // behind it. Only names with no accepted record so far go into leftOut, which `known` uses
      // to avoid a second error.
      if (!label.empty() && !names.contains(label)) leftOut.insert(label);
    }
  }
  auto known = [&](const std::string& name, const std::string& where) {
    // The accepted characters are searched first, so a name whose first record was bad but whose
    // later one was good still counts as known. A misspelt name is in neither collection and gets
    // the error below.
    if (FindHubCharacter(layout, name)) return true;
    // A character left out above has been told already; its places just stay empty.
    if (leftOut.contains(name)) return false;
    engine::log::Error("{0}: {1} names \"{2}\", which is no usable character; that place stays empty", source, where,
                       name);
    return false;
  };
  // Each place stands alone: one that cannot be read is told and left empty, the others are kept.
  auto each = [&](const nlohmann::json& list, const char* field, const auto& read) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      // The position becomes the field name in the error: the third entry of "placed" is
      // "placed[2]", and a bad position in it is reported as "placed[2].at".
      const std::string where = fmt::format("{}[{}]", field, i);
      try {
        // Each reader adds to the layout only as its last step, so an entry that throws leaves
        // nothing half-written behind.
        read(list[i], where);
      } catch (const BadField& e) {
        engine::log::Error("{0}: {1}; that place stays empty", source, e.what());
      }
    }
  };
  each(*lists[1], "placed", [&](const nlohmann::json& p, const std::string& where) {
    if (!p.is_object()) throw BadField(where, "must be an object with \"name\" and \"at\"");
    engine::json::KeyedObject keys(p, where);
    const nlohmann::json* nameValue = keys.Find("name");
    const nlohmann::json* atValue = keys.Find("at");
    // Has to follow both lookups, since it gathers the keys not asked for by then. Placed before
    // the checks, it also covers an entry that is about to be refused.
    keys.GatherUnasked(unknown);
    if (!nameValue || !nameValue->is_string()) throw BadField(where + ".name", "must be a character's name in quotes");
    const std::string name = nameValue->get<std::string>();
    // A missing "at" is passed on as null, which Point refuses with the same message as a
    // malformed one.
    const glm::vec2 at = Point(atValue ? *atValue : nlohmann::json(), where + ".at");
    if (known(name, "\"placed\"")) layout.placed.emplace_back(name, at);
  });
  each(*lists[2], "spots",
       [&](const nlohmann::json& p, const std::string& where) { layout.spots.push_back(Point(p, where)); });
  if (const nlohmann::json* rotation = top.Find("spotRotation")) {
    try {
      if (!rotation->is_object())
        throw BadField("spotRotation", "must be an object with \"showEvery\" and \"extraChance\"");
      engine::json::KeyedObject keys(*rotation, "spotRotation");
      const nlohmann::json* showEvery = keys.Find("showEvery");
      const nlohmann::json* extraChance = keys.Find("extraChance");
      keys.GatherUnasked(unknown);
      const auto every = showEvery ? engine::json::Number<int>(*showEvery, 1, kMostSpotRotation) : std::optional<int>();
      if (!every)
        throw BadField("spotRotation.showEvery", fmt::format("must be a whole number from 1 to {}", kMostSpotRotation));
      const auto chance =
          extraChance ? engine::json::Number<float>(*extraChance, 0.0f, 1.0f) : std::optional<float>(1.0f);
      if (!chance) throw BadField("spotRotation.extraChance", "must be a number from 0 to 1");
      // Assigned only once both values have passed, so a bad block leaves the defaults of 1 and
      // 1.0 together. With showEvery 3 and extraChance 2, for example, the chance is refused and
      // the 3 is not kept either. A missing extraChance counts as 1, while a missing showEvery is
      // an error.
      layout.spotShowEvery = *every;
      layout.spotExtraChance = *chance;
    } catch (const BadField& e) {
      engine::log::Error("{0}: {1}; every spot is filled in order", source, e.what());
    }
  }
  each(*lists[3], "spotCharacters", [&](const nlohmann::json& n, const std::string& where) {
    if (!n.is_string()) throw BadField(where, "must be a character's name in quotes");
    if (const std::string name = n.get<std::string>(); known(name, "\"spotCharacters\""))
      layout.spotCharacters.push_back(name);
  });
  // The top level is gathered last because "spotRotation" is looked up only after the lists; any
  // earlier and it would be taken for an unknown key.
  top.GatherUnasked(unknown);
  // A false result throws away everything parsed so far, including the valid entries, and returns
  // an empty layout.
  if (!engine::json::ReportUnknownKeys(source, unknown, unknownKeys)) return {};
  return layout;
}

std::shared_ptr<const HubLayout> HubLayout::ReadAsset(std::string_view file, engine::json::UnknownKeys unknownKeys) {
  const auto data = engine::json::LoadAssetJson(file);  // a missing or broken file is logged there
  // A failed load still gives a default HubLayout rather than a null pointer, which lets
  // HubCharacters dereference the asset without a check.
  return std::make_shared<const HubLayout>(data ? ParseHubLayout(*data, file, unknownKeys) : HubLayout{});
}

const HubLayout& HubCharacters() { return *engine::GetAsset<HubLayout>(kLayoutFile); }

std::string HubCharacterTemplate(const HubCharacter& character) {
  std::string name = "npc_" + character.name;
  // The first registration under a name stays. A later record with the same name but other values
  // gets the template already there, so edited data does not reach it. The callback holds its own
  // copy of the character and does not depend on the layout's lifetime.
  if (!engine::Templates::Has(name))
    engine::Templates::Register(name, [character](engine::GameObject& root) { BuildHubCharacter(root, character); });
  return name;
}

// Searches from the front and returns a pointer into layout.characters, which is valid only while
// that vector is neither changed nor destroyed.
const HubCharacter* FindHubCharacter(const HubLayout& layout, std::string_view name) {
  for (const HubCharacter& c : layout.characters)
    if (c.name == name) return &c;
  return nullptr;
}

// The dungeon scene calls this too, without a parent, so a change to the drops or offsets here
// affects both the hub and the dungeon.
NpcFunction* BuildNpcService(engine::Transform* parent) {
  engine::GameObject* service = engine::CreateGameObject("NpcFunction", parent);
  auto* function = service->AddComponent<NpcFunction>();
  function->dropMoney = {"gold_small", "gold_medium", "gold_large"};
  function->dropMedItem = {"potion_hp_large", "potion_mp_large", "potion_hp_small", "potion_mp_small"};
  function->fixPos = {{-0.7f, -0.7f, 0.0f}, {0.0f, -0.9f, 0.0f}, {0.7f, -0.7f, 0.0f}, {1.1f, -0.2f, 0.0f}};
  return function;
}

engine::GameObject* FurnishHubCharacters(const HubLayout& layout, engine::Transform* parent) {
  engine::GameObject* root = engine::CreateGameObject("HubCharacters", parent);

  BuildNpcService(&root->transform());

  // Names without a character are skipped silently. ParseHubLayout has already dropped and
  // reported such names, so this matters for a layout put together by other code. The quaternion
  // is glm's w, x, y, z order, meaning no rotation.
  for (const auto& [name, at] : layout.placed)
    if (const HubCharacter* c = FindHubCharacter(layout, name))
      engine::Instantiate(HubCharacterTemplate(*c), glm::vec3(at, 0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                          &root->transform());

  engine::GameObject* spawnerObject = engine::CreateGameObject("InstantiateNpc", &root->transform());
  auto* spawner = spawnerObject->AddComponent<InstantiateNpc>();
  spawner->showEvery = layout.spotShowEvery;
  spawner->extraChance = layout.spotExtraChance;
  // The spawner receives template names plus the numbers of each offer, not finished characters;
  // registering the template here is what makes the name usable later.
  for (const std::string& name : layout.spotCharacters)
    if (const HubCharacter* c = FindHubCharacter(layout, name))
      spawner->npcPer.push_back({HubCharacterTemplate(*c), c->NpcFunctionNum, c->NpcAttNum, c->MaxAttCanAdd});
  for (std::size_t i = 0; i < layout.spots.size(); ++i) {
    engine::GameObject* spot = engine::CreateGameObject("Spot" + std::to_string(i), &spawnerObject->transform());
    // Set as a world position, so the layout's coordinates hold even if a parent above the spot is
    // moved away from the origin.
    spot->transform().SetPosition(glm::vec3(layout.spots[i], 0.0f));
    spawner->npcTrans.emplace_back(spot);
  }
  return root;
}
