// `vellmora-sim dungeon`: builds one room-first floor headless and prints it as a character map or as JSON.
// Same seed and options, same output, byte for byte (see README, "Dungeon dump").
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/options.h"
#include "app/sim_commands.h"
#include "app/sim_furnish.h"
#include "core/scene_records.h"
#include "dungeon/dungeon_data.h"
#include "dungeon/dungeon_setup.h"
#include "dungeon/dungeon_tile_set.h"
#include "dungeon/loop_floor.h"
#include "dungeon/room_first_dungeon_generator.h"
#include "dungeon/simple_random_walk_so.h"
#include "dungeon/tilemap_visualizer.h"
#include "engine/object/api.h"
#include "engine/physics/box_collider2d.h"

namespace {

using json = nlohmann::ordered_json;

json CellJson(glm::ivec2 c) { return json::array({c.x, c.y}); }

// Cells come out in the set's own iteration order. Nothing is sorted here, so the same output for
// the same seed rests on that order being repeatable.
json CellsJson(const CellSet& cells) {
  json out = json::array();
  for (glm::ivec2 c : cells) out.push_back(CellJson(c));
  return out;
}

// Writes the cells of a painted layer without their tiles. The wall layers need the tile's shape
// as well, so Json walks those itself.
json LayerJson(const engine::TileLayer& layer) {
  json out = json::array();
  for (const auto& c : layer.filledCells()) out.push_back(CellJson(c.cell));
  return out;
}

// Which of the painter's arrays a tile came from.
std::map<const engine::Tile*, std::string> ShapeNames(TilemapVisualizer& painter) {
  std::map<const engine::Tile*, std::string> names;
  // emplace keeps the entry that is already there, so a tile listed in two arrays gets the name of
  // the array that TileArrays() gives first.
  for (auto& [name, array] : painter.TileArrays())
    for (const engine::Tile* t : *array) names.emplace(t, name);
  return names;
}

// What the two printers read. The pointers are borrowed: RunDungeonCommand owns the furnishing,
// which stays null without --furnish. Player and exit must be set before Json or Ascii is called,
// as neither checks them.
struct Floor {
  DungeonObjects d;
  engine::GameObject* player = nullptr;
  engine::GameObject* exit = nullptr;
  const DumpFurnishing* furnishing = nullptr;
};

// Must run after generation and the frame that follows it, as the exit's position is final only
// then. The ordered JSON type keeps keys in the order they are added here, so moving a line
// changes the output's bytes.
std::string Json(Floor& f) {
  const auto shapes = ShapeNames(*f.d.visualizer);
  json out;
  json parts = json::array();
  for (const CellBox& b : f.d.generator->partitions())
    parts.push_back(json{{"x", b.min.x}, {"y", b.min.y}, {"w", b.size.x}, {"h", b.size.y}});
  out["partitions"] = parts;
  json rooms = json::array();
  for (const auto& r : *f.d.dungeonData->Rooms)
    rooms.push_back(json{{"center", CellJson(r->RoomCenterPos)},
                         {"floor", CellsJson(r->FloorTiles())},
                         {"nearWallUp", CellsJson(r->NearWallTilesUp)},
                         {"nearWallDown", CellsJson(r->NearWallTilesDown)},
                         {"nearWallLeft", CellsJson(r->NearWallTilesLeft)},
                         {"nearWallRight", CellsJson(r->NearWallTilesRight)},
                         {"corner", CellsJson(r->CornerTiles)},
                         {"inner", CellsJson(r->InnerTiles)}});
  out["rooms"] = rooms;
  out["path"] = CellsJson(*f.d.dungeonData->Path);
  out["floorLayer"] = LayerJson(*f.d.floor);
  out["corridorLayer"] = LayerJson(*f.d.corridor);
  json walls = json::array();
  // The two layers are listed one after the other, so a cell filled in both appears twice, told
  // apart by "layer". Ascii shows just the upper one for such a cell.
  for (const auto& [layer, layerName] : {std::pair{f.d.wall, "wall"}, std::pair{f.d.upWall, "upWall"}})
    for (const auto& c : layer->filledCells()) {
      // A tile that is in none of the painter's arrays is listed under its own name instead of a
      // shape.
      const auto it = shapes.find(c.tile);
      walls.push_back(json{
          {"cell", CellJson(c.cell)}, {"layer", layerName}, {"shape", it != shapes.end() ? it->second : c.tile->name}});
    }
  out["walls"] = walls;
  // These are world positions and may have fractions, unlike the whole-number cells above. Ascii
  // turns the same positions into cells.
  const glm::vec3 p = f.player->transform().position(), e = f.exit->transform().position();
  out["player"] = json::array({p.x, p.y});
  out["exit"] = json::array({e.x, e.y});
  if (f.furnishing) f.furnishing->AddJson(out);
  return out.dump() + "\n";
}

// One row of the legend. The shape is the array name that GlyphOf looks up, and the meaning is the
// text printed under the map.
struct Symbol {
  const char* shape;
  char glyph;
  const char* meaning;
};
// The player and exit rows are here for the legend, as Ascii places their glyphs by position and
// not through GlyphOf. The legend follows the order of this table.
constexpr Symbol kSymbols[] = {
    {"", 'P', "player"},
    {"", 'E', "exit"},
    {"floorTile", '.', "floor"},
    {"corridorTile", ',', "corridor (also where it crosses a room)"},
    {"wallTop", '^', "wallTop (top-wall layer, drawn over the wall layer)"},
    {"wallSideRight", ']', "wallSideRight"},
    {"wallSiderLeft", '[', "wallSiderLeft"},
    {"wallBottom", '_', "wallBottom"},
    {"wallFull", '#', "wallFull"},
    {"wallInnerCornerDownLeft", 'l', "wallInnerCornerDownLeft"},
    {"wallInnerCornerDownRight", 'j', "wallInnerCornerDownRight"},
    {"wallDiagonalCornerDownRight", 'J', "wallDiagonalCornerDownRight"},
    {"wallDiagonalCornerDownLeft", 'L', "wallDiagonalCornerDownLeft"},
    {"wallDiagonalCornerUpRight", '7', "wallDiagonalCornerUpRight"},
    {"wallDiagonalCornerUpLeft", 'F', "wallDiagonalCornerUpLeft"},
};

// The first row with a matching name wins. A shape without a row becomes '?', so a new wall shape
// shows on the map as '?' until it gets one.
char GlyphOf(const std::string& shape) {
  for (const Symbol& s : kSymbols)
    if (shape == s.shape) return s.glyph;
  return '?';
}

std::string Ascii(Floor& f) {
  const auto shapes = ShapeNames(*f.d.visualizer);
  std::map<std::pair<int, int>, char> cells;  // (y, x) -> glyph
  // The bounds start inside out so that the first put sets both. Puts at (2, 5) and (-1, 3) leave
  // lo at (-1, 3) and hi at (2, 5). The player and exit are put in any case, so the bounds are
  // valid even when the layers are empty.
  glm::ivec2 lo(INT_MAX), hi(INT_MIN);
  const auto put = [&](glm::ivec2 c, char g) {
    // The last glyph put on a cell replaces earlier ones, which makes the order of the put calls
    // the drawing order.
    cells[{c.y, c.x}] = g;
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  };
  // Later layers are drawn over earlier ones.
  for (const engine::TileLayer* layer : {f.d.floor, f.d.corridor, f.d.wall, f.d.upWall})
    for (const auto& c : layer->filledCells()) {
      const auto it = shapes.find(c.tile);
      put(c.cell, it != shapes.end() ? GlyphOf(it->second) : '?');
    }
  // Both positions go through the floor layer's grid, so that they land on the same cell
  // coordinates as the tiles.
  const glm::ivec2 exitCell = f.d.floor->WorldToCell(f.exit->transform().position());
  const glm::ivec2 playerCell = f.d.floor->WorldToCell(f.player->transform().position());
  put(exitCell, 'E');
  // The player goes last, so 'P' hides 'E' when both stand on one cell.
  put(playerCell, 'P');

  std::string out;
  // y grows upwards while text runs downwards, so the highest row is printed first. With lo.y = -1
  // and hi.y = 5 this gives seven rows.
  for (int y = hi.y; y >= lo.y; --y) {
    std::string row;
    for (int x = lo.x; x <= hi.x; ++x) {
      const auto it = cells.find({y, x});
      row += it != cells.end() ? it->second : ' ';
    }
    while (!row.empty() && row.back() == ' ') row.pop_back();
    // A row without cells is still written, as an empty line, so that line n of the map stays at y
    // = hi.y - n, counted from 0.
    out += row + "\n";
  }
  // The ranges let a reader turn a place in the text back into a cell: character k of a row,
  // counted from 0, is at x = lo.x + k.
  out += "\nrows from y = " + std::to_string(hi.y) + " down to y = " + std::to_string(lo.y) +
         ", columns from x = " + std::to_string(lo.x) + " to x = " + std::to_string(hi.x) + "\n";
  for (const Symbol& s : kSymbols) out += std::string("  ") + s.glyph + "  " + s.meaning + "\n";
  return out;
}

}  // namespace

int RunDungeonCommand(int argc, char** argv) {
  DumpOptions o;
  const cli::OptionTable table = DumpOptionTable(o);
  // argv[0] is the subcommand's name here, so parsing starts one further on.
  const cli::Parsed parsed = table.Parse(argc - 1, argv + 1);
  // A result of 0 or more ends the command with that exit code; a negative one means the run goes
  // on.
  if (const int rc = cli::Report(parsed, table, "vellmora-sim dungeon"); rc >= 0) return rc;
  // With --furnish, the floor's settings the command line does not give are the "Loop" floor's.
  const auto given = [&](std::initializer_list<const char*> names) {
    for (const char* n : names)
      if (parsed.given.count(n)) return true;
    return false;
  };
  // Options count in groups. With --furnish, --width alone also replaces the height, which then
  // comes from o.height and not from the "Loop" floor.
  const bool sizeGiven = given({"--width", "--height"}), roomGiven = given({"--min-room"}),
             walkGiven = given({"--iterations", "--walk-length", "--no-restart"});

  // Keeps log lines out of the printed dump. The capture below collects them, and this command
  // writes the errors to stderr itself.
  engine::log::SetConsoleEnabled(false);
  engine::LogCapture log;
  engine::Engine& eng = engine::Engine::Reset();
  eng.SetClock(std::make_unique<engine::FixedClock>(1.0f / 60.0f));
  // Seeded before any object is made, since creating the player may already draw random numbers,
  // and a later seeding would change which draws the floor gets.
  engine::Random::Seed(static_cast<std::uint64_t>(o.seed));

  std::shared_ptr<const DungeonTileSet> tiles = DungeonTileSet::Load(DungeonDataPath("tiles.json"));
  if (!tiles) {
    for (const std::string& line : log.Texts(engine::LogLevel::Error)) std::fprintf(stderr, "%s\n", line.c_str());
    return 1;
  }

  Floor f;
  f.d = CreateDungeonObjects(tiles);
  // A furnished floor is the game's: its player's body, made where the scene makes it (so a seed gives the
  // floor that "--scene Loop" gives), its exit's trigger and its walls' colliders.
  f.player = o.furnish.on ? engine::Instantiate("Player", {0.0f, 0.0f, 0.0f}) : nullptr;
  // Reached without --furnish and also when the "Player" template gives no object. A bare tagged
  // object is then enough for the generator to place.
  if (!f.player) {
    f.player = engine::CreateGameObject("Player");
    f.player->SetTag(tags::kPlayer);
  }
  f.exit = engine::CreateGameObject("Exit");
  if (o.furnish.on) {
    f.exit->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    LoopFloor::AddWallColliders(f.d);
  }

  // The generator's settings must all be in place before GenerateDungeon. Configure and Dress come
  // first and the options given on the command line after them, so that the latter win.
  RoomFirstDungeonGenerator& gen = *f.d.generator;
  gen.player = f.player;
  gen.changeScene = f.exit;
  gen.offset = o.offset;
  gen.randomWalkRooms = o.randomWalkRooms;
  if (o.furnish.on) {
    LoopFloor::Configure(f.d);
    // The floor value's depth band gives the tiles and room walks the game would use there.
    LoopFloor::Dress(f.d, o.furnish.floor);
  }
  if (!o.furnish.on || sizeGiven) {
    gen.dungeonWidth = o.width;
    gen.dungeonHeight = o.height;
  }
  if (!o.furnish.on || roomGiven) {
    gen.minRoomWidth = o.minWidth;
    gen.minRoomHeight = o.minHeight;
  }
  // The last condition covers a furnished floor that still has no walk parameters after Configure
  // and Dress; it then gets them from the options.
  if (!o.furnish.on || walkGiven || !gen.randomWalkParamters) {
    auto walk = std::make_shared<SimpleRandomWalkSO>();
    walk->iterations = o.iterations;
    walk->walkLength = o.walkLength;
    walk->startRandomlyEachIteration = o.restart;
    gen.randomWalkParamters = walk;
    // Drops the room walks that Dress may have set for the depth band, leaving the walk given just
    // above.
    gen.roomWalks.clear();
  }

  std::unique_ptr<DumpFurnishing> furnishing;
  if (o.furnish.on) furnishing = std::make_unique<DumpFurnishing>(f.d, o.furnish);
  // Borrowed from the local owner, which lives until the function returns.
  f.furnishing = furnishing.get();

  gen.GenerateDungeon();
  eng.RunFrame();  // the exit takes its place in the generator's frame update
  if (furnishing) furnishing->Settle();

  const auto errors = log.Texts(engine::LogLevel::Error);
  // One logged error since the capture began is enough to fail the command, even if a floor was
  // built. Nothing has gone to stdout by then.
  if (gen.partitions().empty() || !errors.empty()) {
    for (const std::string& line : errors) std::fprintf(stderr, "vellmora-sim dungeon: %s\n", line.c_str());
    return 1;
  }
  // The text is finished before the engine is reset, because both printers read objects of the
  // live scene.
  const std::string text = o.format == "json" ? Json(f) : Ascii(f);
  std::fwrite(text.data(), 1, text.size(), stdout);
  engine::Engine::Reset();
  return 0;
}
