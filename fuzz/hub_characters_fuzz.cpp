// The hub's characters: any text gives a layout whose every character offers a service that exists at a price
// the shops can count, and every place of which names a character that was kept; each error names the file.
#include <nlohmann/json.hpp>

#include "content/scenes/hub_characters.h"
#include "economy/npc_kind.h"
#include "engine/data/json_record.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Start();
  engine::LogCapture log;
  nlohmann::json value;
  HubLayout layout;
  if (engine::json::Parse(fuzz::Text(data, size), "fuzz.json", value)) layout = ParseHubLayout(value, "fuzz.json");
  for (const auto& line : log.Texts(engine::LogLevel::Error))
    fuzz::Check(line.find("fuzz.json") != std::string::npos, "an error does not name the file");
  for (const HubCharacter& c : layout.characters) {
    fuzz::Check(c.NpcFunctionNum >= 0 && c.NpcFunctionNum < npc_kind::kCount, "a service that does not exist");
    fuzz::Check(c.NpcAttNum >= 0 && c.NpcConsume >= 0 && c.attAddValue >= 0 && c.MaxAttCanAdd >= 0,
                "a negative number in an offer");
    fuzz::Check(c.NpcConsume <= 1000000 && c.MaxAttCanAdd <= 1000000, "a price past what the shops count");
  }
  auto kept = [&](const std::string& name) {
    for (const HubCharacter& c : layout.characters)
      if (c.name == name) return true;
    return false;
  };
  for (const auto& [name, at] : layout.placed) fuzz::Check(kept(name), "a place names a character left out");
  for (const std::string& name : layout.spotCharacters) fuzz::Check(kept(name), "a spot names a character left out");
  return 0;
}
