/*
 * Fills the rooms of a floor with props once their analysis is finished. ProcessRooms takes each
 * room through its kinds of places; each pass draws props, looks for cells where they fit and has
 * PlacePropGameObjectAt claim the cells and create the object. Three records are shared by all
 * rooms: `taken_` holds cells where no further prop may stand, `blocked_` those under solid props,
 * and `open_` is a grid of the walkable cells left. MayStandOn consults them before each
 * placement, so solid props do not cut the floor apart. SyncFloor rebuilds them when the floor's
 * room list changes.
 */
#include "dungeon/prop_placement_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "dungeon/dungeon_data.h"
#include "dungeon/guid_shuffle.h"
#include "dungeon/room_data_extractor.h"
#include "engine/object/api.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/render/sprite_renderer.h"

void PropPlacementManager::OnCreate() {
  // References set beforehand win; the scene is searched only for those still empty.
  if (!dungeonData) dungeonData = engine::FindObjectOfType<DungeonData>();
  if (!roomDataExtractor) roomDataExtractor = engine::FindObjectOfType<RoomDataExtractor>();
}

std::vector<const Prop *> PropPlacementManager::Filtered(bool Prop::*flag, bool sortByArea) const {
  std::vector<const Prop *> out;
  for (const auto &p : propsToPlace)
    if (p && (*p).*flag) out.push_back(p.get());
  // Largest footprint first, because small props would break up the space big ones need: areas 1,
  // 4, 2 are tried as 4, 2, 1. The stable sort keeps the list's order among equal areas.
  if (sortByArea)
    std::stable_sort(out.begin(), out.end(), [](const Prop *a, const Prop *b) { return a->Area() > b->Area(); });
  return out;
}

CellSet PropPlacementManager::Shuffled(const CellSet &cells) {
  CellSet out;
  // The random order lives on as the insertion order of the new set, which is the order the
  // placement search walks it in.
  out.UnionWith(ShuffledByGuid(cells.cells()));
  return out;
}

void PropPlacementManager::ProcessRooms() {
  if (!dungeonData) return;
  // Hold the list itself: a reset in the middle swaps in a new one, and these
  // rooms stay valid.
  const std::shared_ptr<DungeonData::RoomList> rooms = dungeonData->Rooms;
  // Must come before the enemy cells are added, since on a new floor it clears `taken_`.
  SyncFloor();
  // Nor does a prop go where an enemy stands now.
  for (const auto &room : *rooms)
    for (const auto &enemy : room->EnemiesInTheRoom)
      if (enemy) {
        // Floor and not a plain cast, which rounds toward zero: x = -0.5 lies in cell -1, but a
        // cast would give 0.
        const glm::vec3 p = enemy->transform().position();
        taken_.Add({static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))});
      }
  static const CellSet kNoCells;
  // Without an extractor the upper wall pass has no cells to use; the other passes still run.
  const CellSet &upWalls = roomDataExtractor ? roomDataExtractor->upWallPosition : kNoCells;
  for (const auto &roomPtr : *rooms) {
    Room &room = *roomPtr;
    // The order of the passes is a priority: each claims cells the later ones then find taken. The
    // upper wall cells belong to the whole floor, so every room draws from the same set and
    // `taken_` keeps their props apart.
    PlaceUpwallPrOPS(room, Filtered(&Prop::UpWall, true), upWalls, PlacementOriginCorner::TopLeft);
    PlaceCornerProps(room, Filtered(&Prop::Corner, false));
    PlaceProps(room, Filtered(&Prop::NearWallLeft, true), room.NearWallTilesLeft, PlacementOriginCorner::BottomLeft);
    PlaceProps(room, Filtered(&Prop::NearWallRight, true), room.NearWallTilesRight, PlacementOriginCorner::TopRight);
    PlaceProps(room, Filtered(&Prop::NearWallUP, true), room.NearWallTilesUp, PlacementOriginCorner::TopLeft);
    PlaceProps(room, Filtered(&Prop::NearWallDown, true), room.NearWallTilesDown, PlacementOriginCorner::BottomLeft);
    PlaceProps(room, Filtered(&Prop::Inner, true), room.InnerTiles, PlacementOriginCorner::BottomLeft);
  }
  // Listeners hear this now and once more when the delayed RunEvent fires, so they must cope with
  // two calls for one floor.
  OnFinished.Invoke();
  Invoke("RunEvent", 1.0f);
}

void PropPlacementManager::ListenTo(RoomDataExtractor &extractor) {
  // The callback captures `this`, so the subscription is held in a member and must not outlive the
  // manager.
  roomsReady_ = extractor.OnFinishedRoomProcessing.Subscribe([this] { ProcessRooms(); });
}

void PropPlacementManager::RunEvent() {
  if (!OnFinished.empty()) OnFinished.Invoke();
}

void PropPlacementManager::PlaceUpwallPrOPS(Room &room, const std::vector<const Prop *> &wallProps,
                                            const CellSet &availableTiles, PlacementOriginCorner placement) {
  CellSet temp = availableTiles;
  for (const Prop *prop : wallProps) {
    // The upper end of Range is excluded, hence the + 1: a minimum of 2 and a maximum of 4 draw 2,
    // 3 or 4.
    const int n = engine::Random::Range(prop->PlacementQuantityMin, prop->PlacementQuantityMax + 1);
    for (int i = 0; i < n; ++i) {
      temp.ExceptWith(room.PropPositions);
      // A failed try has tested every cell left, and another shuffle of the same cells would fail
      // too, so the remaining copies are given up.
      if (!TryPlacingPropBruteForce(room, *prop, Shuffled(temp), placement)) break;
    }
  }
}

void PropPlacementManager::PlaceCornerProps(Room &room, const std::vector<const Prop *> &cornerProps) {
  if (cornerProps.empty()) return;
  // Walk a copy: the corner set is not changed here, but a listener of the
  // placed prop might.
  const CellSet corners = room.CornerTiles;
  for (glm::ivec2 cell : corners) {
    const Prop &prop =
        *cornerProps[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(cornerProps.size())))];
    // Corners use the prop's own chance even when IsBox is on. The comparison is strict, so a
    // chance of 0 never places anything.
    if (prop.cornerPropPlacementChance > engine::Random::value() && MayStandOn(Footprint(prop, cell), prop)) {
      PlacePropGameObjectAt(room, cell, prop);
      if (prop.PlaceAsGroup) PlaceGroupObject(room, cell, prop, 2);
    }
  }
}

void PropPlacementManager::PlaceProps(Room &room, const std::vector<const Prop *> &wallProps,
                                      const CellSet &availableTiles, PlacementOriginCorner placement) {
  CellSet temp = availableTiles;
  // Props of these passes are not fitted onto path cells.
  if (dungeonData) temp.ExceptWith(*dungeonData->Path);
  for (const Prop *prop : wallProps) {
    const int n = engine::Random::Range(prop->PlacementQuantityMin, prop->PlacementQuantityMax + 1);
    const float chance = prop->IsBox ? cornerPropPlacementChance : prop->cornerPropPlacementChance;
    // One roll decides for the whole batch, not for each copy: with a chance of 0.7 a prop gets
    // all its n tries about seven times in ten, and otherwise none.
    if (!(chance > engine::Random::value()) || n < 1) continue;
    for (int i = 0; i < n; ++i) {
      temp.ExceptWith(room.PropPositions);
      if (!TryPlacingPropBruteForce(room, *prop, Shuffled(temp), placement)) break;
    }
  }
}

bool PropPlacementManager::TryPlacingPropBruteForce(Room &room, const Prop &propToPlace,
                                                    const CellSet &availablePositions,
                                                    PlacementOriginCorner placement) {
  const std::size_t need = static_cast<std::size_t>(propToPlace.Area());
  for (glm::ivec2 cell : availablePositions) {
    const std::vector<glm::ivec2> cells = TryToFitProp(propToPlace, availablePositions, cell, placement);
    // The fit lists only available cells, so a short list means part of the prop would hang out: a
    // 2x2 prop needs 4, and 3 sends the search to the next cell.
    if (cells.size() != need) continue;
    // The prop stands with its lower-left corner on the cell, which for some
    // origin corners is not where it was fitted: both must be allowed.
    const std::vector<glm::ivec2> standsOn = Footprint(propToPlace, cell);
    // A 1x2 prop with TopLeft at (5,5) is fitted on (5,4) and (5,5) but stands on (5,5) and (5,6).
    // Both lists run through x first and then y, so they compare equal when the cells are the same
    // and the second test is skipped.
    if (!MayStandOn(standsOn, propToPlace) || (standsOn != cells && !MayStandOn(cells, propToPlace))) continue;
    PlacePropGameObjectAt(room, cell, propToPlace);
    // Reserves the fitted cells too, as the placement itself adds only the origin cell. This comes
    // before the cluster, so its copies stay off them.
    room.PropPositions.UnionWith(cells);
    if (propToPlace.PlaceAsGroup) PlaceGroupObject(room, cell, propToPlace, 1);
    return true;
  }
  return false;
}

std::vector<glm::ivec2> PropPlacementManager::TryToFitProp(const Prop &prop, const CellSet &availablePositions,
                                                           glm::ivec2 originPosition, PlacementOriginCorner placement) {
  const int w = prop.PropSize.x, h = prop.PropSize.y;
  const bool left = placement == PlacementOriginCorner::BottomRight || placement == PlacementOriginCorner::TopRight;
  const bool down = placement == PlacementOriginCorner::TopLeft || placement == PlacementOriginCorner::TopRight;
  // The origin corner decides which way the footprint grows. A width of 3 with a right corner
  // starts at -2 and covers the origin and the two cells to its left.
  const int x0 = left ? -(w - 1) : 0, y0 = down ? -(h - 1) : 0;
  std::vector<glm::ivec2> out;
  for (int x = x0; x < x0 + w; ++x)
    for (int y = y0; y < y0 + h; ++y) {
      const glm::ivec2 c = originPosition + glm::ivec2(x, y);
      if (availablePositions.Contains(c)) out.push_back(c);
    }
  return out;
}

void PropPlacementManager::PlaceGroupObject(Room &room, glm::ivec2 groupOriginPosition, const Prop &propToPlace,
                                            int searchOffset) {
  const int r = engine::Random::Range(propToPlace.GroupMinCount, propToPlace.GroupMaxCount);
  std::vector<glm::ivec2> candidates;
  // An offset of 1 searches a 3x3 square, 2 a 5x5 one. The origin drops out by itself, because the
  // first prop has already claimed it.
  for (int i = -searchOffset; i <= searchOffset; ++i)
    for (int j = -searchOffset; j <= searchOffset; ++j) {
      const glm::ivec2 c = groupOriginPosition + glm::ivec2(i, j);
      if (room.FloorTiles().Contains(c) && !(dungeonData && dungeonData->Path->Contains(c)) &&
          !room.PropPositions.Contains(c) && !taken_.Contains(c))
        candidates.push_back(c);
    }
  candidates = ShuffledByGuid(candidates);
  // The prop already placed counts as one of the group, so a draw of 4 asks for 3 copies and a
  // draw of 1 for none. The cap of 8 holds for the larger square as well.
  const std::size_t k = std::min(static_cast<std::size_t>(std::clamp(r - 1, 0, 8)), candidates.size());
  // The first k candidates, except those where a copy would not be allowed to
  // stand (the next one steps in).
  std::size_t placed = 0;
  for (std::size_t i = 0; i < candidates.size() && placed < k; ++i) {
    // Tested just before each copy, because the copy placed before it may have taken these cells
    // or narrowed the way past them.
    if (!MayStandOn(Footprint(propToPlace, candidates[i]), propToPlace)) continue;
    PlacePropGameObjectAt(room, candidates[i], propToPlace);
    ++placed;
  }
}

void PropPlacementManager::OpenFloor::Reset(const CellSet &walkable) {
  box_ = CellBounds::Of(walkable);
  // Both bounds are inside the box, hence the + 1: columns 3 to 7 make a width of 5.
  width_ = box_.empty ? 0 : box_.hi.x - box_.lo.x + 1;
  const int height = box_.empty ? 0 : box_.hi.y - box_.lo.y + 1;
  open_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height), 0);
  seen_.assign(open_.size(), 0);
  stamp_ = 0;
  for (glm::ivec2 c : walkable) open_[At(c)] = 1;
}

bool PropPlacementManager::OpenFloor::Inside(glm::ivec2 c) const {
  return !box_.empty && c.x >= box_.lo.x && c.y >= box_.lo.y && c.x <= box_.hi.x && c.y <= box_.hi.y;
}

// Row by row index, valid only for cells that pass Inside. With the box starting at (3,0) and a
// width of 5, cell (4,2) is 2 * 5 + 1 = 11.
std::size_t PropPlacementManager::OpenFloor::At(glm::ivec2 c) const {
  return static_cast<std::size_t>(c.y - box_.lo.y) * static_cast<std::size_t>(width_) +
         static_cast<std::size_t>(c.x - box_.lo.x);
}

bool PropPlacementManager::OpenFloor::IsOpen(glm::ivec2 c) const { return Inside(c) && open_[At(c)]; }

void PropPlacementManager::OpenFloor::Close(glm::ivec2 c) {
  if (Inside(c)) open_[At(c)] = 0;
}

void PropPlacementManager::OpenFloor::Open(glm::ivec2 c) {
  if (Inside(c)) open_[At(c)] = 1;
}

// Breadth-first search over open cells from the first of `cells`, ending early once all the others
// are reached. The list must not be empty and must hold distinct open cells, or the count in
// `missing` goes wrong. A cell counts as seen when its mark equals the current stamp, so marks of
// earlier searches need no clearing.
bool PropPlacementManager::OpenFloor::Connected(const std::vector<glm::ivec2> &cells) {
  if (++stamp_ == 0) {  // the stamps wrapped: forget every mark
    std::fill(seen_.begin(), seen_.end(), 0);
    stamp_ = 1;
  }
  std::size_t missing = cells.size();
  const auto target = [&](glm::ivec2 c) { return std::find(cells.begin(), cells.end(), c) != cells.end(); };
  queue_.clear();
  queue_.push_back(cells[0]);
  seen_[At(cells[0])] = stamp_;
  --missing;
  // The queue grows while it is walked, so it is read by index instead of by iterator.
  for (std::size_t q = 0; q < queue_.size() && missing > 0; ++q)
    for (glm::ivec2 d : {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
      const glm::ivec2 n = queue_[q] + d;
      if (!IsOpen(n) || seen_[At(n)] == stamp_) continue;
      seen_[At(n)] = stamp_;
      if (target(n)) --missing;
      queue_.push_back(n);
    }
  return missing == 0;
}

void PropPlacementManager::SyncFloor() {
  // The room list's identity stands for the floor. Holding the shared list also keeps its address
  // from being reused, so a new floor cannot be mistaken for the old one.
  if (!dungeonData || furnished_ == dungeonData->Rooms) return;
  // A new floor: nothing stands on it yet but what its rooms hold, and the
  // start and exit stay free.
  furnished_ = dungeonData->Rooms;
  taken_.Clear();
  blocked_.Clear();
  taken_.UnionWith(dungeonData->StartBodyCells);
  if (dungeonData->StartCell) taken_.Add(*dungeonData->StartCell);
  if (dungeonData->ExitCell) taken_.Add(*dungeonData->ExitCell);
  for (const auto &room : *furnished_) taken_.UnionWith(room->PropPositions);
  open_.Reset(dungeonData->WalkableCells);
}

std::vector<glm::ivec2> PropPlacementManager::Footprint(const Prop &prop, glm::ivec2 cell) {
  std::vector<glm::ivec2> cells;
  for (int x = 0; x < prop.PropSize.x; ++x)
    for (int y = 0; y < prop.PropSize.y; ++y) cells.push_back(cell + glm::ivec2(x, y));
  return cells;
}

bool PropPlacementManager::MayStandOn(const std::vector<glm::ivec2> &cells, const Prop &prop) {
  // Brings the records up to date first, as the floor may have been replaced since the last
  // placement.
  SyncFloor();
  for (glm::ivec2 c : cells)
    if (taken_.Contains(c)) return false;
  // Only solid props can close a way, so the costlier search is left out for the others.
  return !prop.isCol || !WouldSeal(cells);
}

bool PropPlacementManager::WouldSeal(const std::vector<glm::ivec2> &cells) {
  // Without an open start cell there is no floor to keep whole, so nothing counts as sealed.
  if (!dungeonData || !dungeonData->StartCell || !open_.IsOpen(*dungeonData->StartCell)) return false;
  // The floor is in one piece before the prop stands (every earlier prop kept
  // it so). It stays in one piece when the open cells beside the footprint
  // still reach each other around it; searching from one of them usually finds
  // the others within a few steps.
  for (glm::ivec2 c : cells) open_.Close(c);
  std::vector<glm::ivec2> beside;
  for (glm::ivec2 c : cells)
    for (glm::ivec2 d : {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)})
      if (open_.IsOpen(c + d) && std::find(beside.begin(), beside.end(), c + d) == beside.end())
        beside.push_back(c + d);
  // With fewer than two open neighbours there is nothing to separate. In a corridor one cell wide,
  // a prop on (5,0) leaves (4,0) and (6,0) beside it; if no other way joins them, the prop is
  // refused.
  const bool sealed = beside.size() > 1 && !open_.Connected(beside);
  // Takes back the trial closing. Cells that were never walkable or lie under an earlier solid
  // prop must stay closed, so not every footprint cell is opened.
  for (glm::ivec2 c : cells)
    if (dungeonData->WalkableCells.Contains(c) && !blocked_.Contains(c)) open_.Open(c);
  return sealed;
}

engine::GameObject *PropPlacementManager::PlacePropGameObjectAt(Room &room, glm::ivec2 placementPostion,
                                                                const Prop &propToPlace) {
  SyncFloor();
  // The cells are claimed before the object is created, so they stay claimed even when the
  // template is missing and null is returned.
  room.PropPositions.Add(placementPostion);
  for (glm::ivec2 c : Footprint(propToPlace, placementPostion)) {
    taken_.Add(c);
    // Add reports whether the cell is new to the set, so the grid is touched only once for each
    // blocked cell.
    if (propToPlace.isCol && blocked_.Add(c)) open_.Close(c);
  }
  const glm::vec2 size(propToPlace.PropSize);
  // The object is placed at the middle of its footprint: a 2x1 prop on cell (4,7) is centred at
  // (5, 7.5).
  const glm::vec3 at(placementPostion.x + 0.5f * size.x, placementPostion.y + 0.5f * size.y, 0.0f);
  engine::GameObject *prop = engine::Instantiate(propToPlace.GameObjectProp, at);
  if (!prop) return nullptr;                                       // the engine has said which template is missing
  if (!propToPlace.name.empty()) prop->SetName(propToPlace.name);  // "crate" reads better than "FloorProp"
  engine::SpriteRenderer *renderer = prop->GetComponentInChildren<engine::SpriteRenderer>();
  if (renderer && !propToPlace.PropSprite.empty()) renderer->SetSprite(propToPlace.PropSprite);
  if (propToPlace.isCol) {
    // The collider goes on the object that carries the picture, so with a zero offset it follows
    // the picture and not the template's root.
    engine::GameObject &holder = renderer ? renderer->gameObject() : *prop;
    auto *col = holder.AddComponent<engine::CapsuleCollider2D>();
    col->SetOffset({0.0f, 0.0f});
    col->SetSize(0.8f * size);
    // The capsule runs along the longer side; a square footprint counts as vertical.
    col->SetDirection(size.y < size.x ? engine::CapsuleDirection2D::Horizontal : engine::CapsuleDirection2D::Vertical);
  }
  prop->transform().SetParent(&transform(), true);
  room.PropObjectReferences.emplace_back(prop);
  return prop;
}

const engine::OperationTable *PropPlacementManager::Operations() const {
  // Built once and shared by all managers, starting from the base class's entries. The delayed
  // call in ProcessRooms uses the name "RunEvent", so the two strings must stay the same.
  static const auto table =
      engine::OperationTable(Component::Operations())
          .Add("RunEvent", &PropPlacementManager::RunEvent)
          .Add("SetCornerPropPlacementChance", &PropPlacementManager::SetCornerPropPlacementChance);
  return &table;
}
