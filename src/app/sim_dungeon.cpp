// `vellmora-sim dungeon`: builds one room-first floor headless and prints it as a character map or as JSON.
// Same seed and options, same output, byte for byte (see README, "Dungeon dump").
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim_commands.h"
#include "app/sim_furnish.h"
#include "dungeon/dungeon_data.h"
#include "dungeon/dungeon_setup.h"
#include "dungeon/dungeon_tile_set.h"
#include "dungeon/room_first_dungeon_generator.h"
#include "dungeon/tilemap_visualizer.h"
#include "engine/api.h"

namespace {

constexpr const char* kUsage =
    "usage: vellmora-sim dungeon [--seed S] [--width W] [--height H] [--min-room W H] [--offset N]\n"
    "                            [--random-walk-rooms] [--iterations N] [--walk-length N] [--no-restart]\n"
    "                            [--format ascii|json] [--furnish [--floor F]]\n";

struct DumpOptions {
  std::uint64_t seed = 1;
  int width = 20, height = 20;
  int minWidth = 4, minHeight = 4;
  int offset = 1;
  bool randomWalkRooms = false;
  int iterations = 10, walkLength = 10;
  bool restart = true;
  bool json = false;
  FurnishOptions furnish;
};

int Fail(const std::string& why) {
  std::fprintf(stderr, "vellmora-sim dungeon: %s\n%s", why.c_str(), kUsage);
  return 2;
}

bool ParseInt(const char* text, long long min, long long max, long long& out) {
  if (!text || !*text) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtoll(text, &end, 10);
  return errno == 0 && *end == '\0' && out >= min && out <= max;
}

// Reads the option's value(s) into `out`; false with a message when missing or out of range.
bool IntArg(int argc, char** argv, int& i, const char* what, long long min, long long max, int& out,
            std::string& error) {
  long long v = 0;
  if (i + 1 >= argc || !ParseInt(argv[i + 1], min, max, v)) {
    error = std::string(argv[i]) + " needs " + what + " from " + std::to_string(min) + " to " + std::to_string(max);
    return false;
  }
  out = static_cast<int>(v);
  ++i;
  return true;
}

bool Parse(int argc, char** argv, DumpOptions& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--seed") {
      long long v = 0;
      if (i + 1 >= argc || !ParseInt(argv[i + 1], 0, LLONG_MAX, v)) {
        error = "--seed needs a whole number of 0 or more";
        return false;
      }
      o.seed = static_cast<std::uint64_t>(v);
      ++i;
    } else if (a == "--width") {
      if (!IntArg(argc, argv, i, "a width", 1, 4096, o.width, error)) return false;
    } else if (a == "--height") {
      if (!IntArg(argc, argv, i, "a height", 1, 4096, o.height, error)) return false;
    } else if (a == "--min-room") {
      long long w = 0, h = 0;
      if (i + 2 >= argc || !ParseInt(argv[i + 1], 1, 4096, w) || !ParseInt(argv[i + 2], 1, 4096, h)) {
        error = "--min-room needs a width and a height, each from 1 to 4096";
        return false;
      }
      o.minWidth = static_cast<int>(w);
      o.minHeight = static_cast<int>(h);
      i += 2;
    } else if (a == "--offset") {
      if (!IntArg(argc, argv, i, "a margin", 0, 10, o.offset, error)) return false;
    } else if (a == "--random-walk-rooms") {
      o.randomWalkRooms = true;
    } else if (a == "--iterations") {
      if (!IntArg(argc, argv, i, "a number of walks", 0, 100000, o.iterations, error)) return false;
    } else if (a == "--walk-length") {
      if (!IntArg(argc, argv, i, "a number of steps", 0, 100000, o.walkLength, error)) return false;
    } else if (a == "--no-restart") {
      o.restart = false;
    } else if (a == "--format") {
      const std::string_view f = i + 1 < argc ? std::string_view(argv[i + 1]) : std::string_view();
      if (f != "ascii" && f != "json") {
        error = "--format needs ascii or json";
        return false;
      }
      o.json = f == "json";
      ++i;
    } else if (const FurnishArg f = ParseFurnishArg(argc, argv, i, o.furnish, error); f != FurnishArg::NotMine) {
      if (f == FurnishArg::Bad) return false;
    } else {
      error = "unknown option " + std::string(a);
      return false;
    }
  }
  return true;
}

using json = nlohmann::ordered_json;

json CellJson(glm::ivec2 c) { return json::array({c.x, c.y}); }

json CellsJson(const CellSet& cells) {
  json out = json::array();
  for (glm::ivec2 c : cells) out.push_back(CellJson(c));
  return out;
}

json LayerJson(const engine::TileLayer& layer) {
  json out = json::array();
  for (const auto& c : layer.filledCells()) out.push_back(CellJson(c.cell));
  return out;
}

// Which of the painter's arrays a tile came from.
std::map<const engine::Tile*, std::string> ShapeNames(TilemapVisualizer& painter) {
  std::map<const engine::Tile*, std::string> names;
  for (auto& [name, array] : painter.TileArrays())
    for (const engine::Tile* t : *array) names.emplace(t, name);
  return names;
}

struct Floor {
  DungeonObjects d;
  engine::GameObject* player = nullptr;
  engine::GameObject* exit = nullptr;
  const DumpFurnishing* furnishing = nullptr;
};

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
  for (const auto& [layer, layerName] : {std::pair{f.d.wall, "wall"}, std::pair{f.d.upWall, "upWall"}})
    for (const auto& c : layer->filledCells()) {
      const auto it = shapes.find(c.tile);
      walls.push_back(json{{"cell", CellJson(c.cell)},
                           {"layer", layerName},
                           {"shape", it != shapes.end() ? it->second : c.tile->name}});
    }
  out["walls"] = walls;
  const glm::vec3 p = f.player->transform().position(), e = f.exit->transform().position();
  out["player"] = json::array({p.x, p.y});
  out["exit"] = json::array({e.x, e.y});
  if (f.furnishing) f.furnishing->AddJson(out);
  return out.dump() + "\n";
}

struct Symbol {
  const char* shape;
  char glyph;
  const char* meaning;
};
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

char GlyphOf(const std::string& shape) {
  for (const Symbol& s : kSymbols)
    if (shape == s.shape) return s.glyph;
  return '?';
}

std::string Ascii(Floor& f) {
  const auto shapes = ShapeNames(*f.d.visualizer);
  std::map<std::pair<int, int>, char> cells;  // (y, x) -> glyph
  glm::ivec2 lo(INT_MAX), hi(INT_MIN);
  const auto put = [&](glm::ivec2 c, char g) {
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
  const glm::ivec2 exitCell = f.d.floor->WorldToCell(f.exit->transform().position());
  const glm::ivec2 playerCell = f.d.floor->WorldToCell(f.player->transform().position());
  put(exitCell, 'E');
  put(playerCell, 'P');

  std::string out;
  for (int y = hi.y; y >= lo.y; --y) {
    std::string row;
    for (int x = lo.x; x <= hi.x; ++x) {
      const auto it = cells.find({y, x});
      row += it != cells.end() ? it->second : ' ';
    }
    while (!row.empty() && row.back() == ' ') row.pop_back();
    out += row + "\n";
  }
  out += "\nrows from y = " + std::to_string(hi.y) + " down to y = " + std::to_string(lo.y) + ", columns from x = " +
         std::to_string(lo.x) + " to x = " + std::to_string(hi.x) + "\n";
  for (const Symbol& s : kSymbols) out += std::string("  ") + s.glyph + "  " + s.meaning + "\n";
  return out;
}

}  // namespace

int RunDungeonCommand(int argc, char** argv) {
  DumpOptions o;
  std::string error;
  if (argc > 1 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (!Parse(argc, argv, o, error)) return Fail(error);

  engine::log::SetConsoleEnabled(false);
  engine::LogCapture log;
  engine::Engine& eng = engine::Engine::Reset();
  eng.SetClock(std::make_unique<engine::FixedClock>(1.0f / 60.0f));
  engine::Random::Seed(o.seed);

  std::shared_ptr<const DungeonTileSet> tiles = DungeonTileSet::Load(DungeonDataPath("tiles.json"));
  if (!tiles) {
    for (const std::string& line : log.Texts(engine::LogLevel::Error)) std::fprintf(stderr, "%s\n", line.c_str());
    return 1;
  }

  Floor f;
  f.d = CreateDungeonObjects(tiles);
  f.player = engine::CreateGameObject("Player");
  f.player->SetTag("Player");
  f.exit = engine::CreateGameObject("Exit");

  RoomFirstDungeonGenerator& gen = *f.d.generator;
  gen.player = f.player;
  gen.changeScene = f.exit;
  gen.dungeonWidth = o.width;
  gen.dungeonHeight = o.height;
  gen.minRoomWidth = o.minWidth;
  gen.minRoomHeight = o.minHeight;
  gen.offset = o.offset;
  gen.randomWalkRooms = o.randomWalkRooms;
  auto walk = std::make_shared<SimpleRandomWalkSO>();
  walk->iterations = o.iterations;
  walk->walkLength = o.walkLength;
  walk->startRandomlyEachIteration = o.restart;
  gen.randomWalkParamters = walk;

  std::unique_ptr<DumpFurnishing> furnishing;
  if (o.furnish.on) furnishing = std::make_unique<DumpFurnishing>(f.d, o.furnish);
  f.furnishing = furnishing.get();

  gen.GenerateDungeon();
  eng.RunFrame();  // the exit takes its place in the generator's frame update
  if (furnishing) furnishing->Settle();

  const auto errors = log.Texts(engine::LogLevel::Error);
  if (gen.partitions().empty() || !errors.empty()) {
    for (const std::string& line : errors) std::fprintf(stderr, "vellmora-sim dungeon: %s\n", line.c_str());
    return 1;
  }
  const std::string text = o.json ? Json(f) : Ascii(f);
  std::fwrite(text.data(), 1, text.size(), stdout);
  engine::Engine::Reset();
  return 0;
}
