// Enemy data: any text either loads a record whole (writing back to a text that reads to the same record) or
// leaves it exactly as it was, with one error naming the file; for the sensing record and every state record.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/json_record.h"
#include "enemies/enemy_data.h"
#include "fuzz_support.h"

namespace {

template <class T>
void Exercise(const nlohmann::json& text) {
  T record;
  const std::string before = engine::json::Write(record);
  bool accepted = false;
  {
    engine::LogCapture log;
    accepted = engine::json::ReadJson(text, record, "fuzz.json");
    fuzz::CheckErrors(log, accepted, "fuzz.json");
  }
  const std::string after = engine::json::Write(record);
  if (!accepted) {
    fuzz::Check(after == before, "a refused file changed the record");
    return;
  }
  T again;
  fuzz::Check(engine::json::Read(after, again, "again.json"), "a text the game wrote does not read back");
  fuzz::Check(engine::json::Write(again) == after, "a text the game wrote reads back different");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzz::Quiet(), true);
  (void)quiet;
  nlohmann::json text;
  {
    engine::LogCapture log;
    if (!engine::json::Parse(fuzz::Text(data, size), "fuzz.json", text)) {
      fuzz::CheckErrors(log, false, "fuzz.json");
      return 0;
    }
  }
  Exercise<D_Entiry>(text);
  Exercise<D_IdleState>(text);
  Exercise<D_MoveState>(text);
  Exercise<D_PlayerDetected>(text);
  Exercise<D_LookForPlayer>(text);
  Exercise<D_ChargeState>(text);
  Exercise<D_MeleeAttack>(text);
  Exercise<D_RangeAttackState>(text);
  Exercise<D_StunState>(text);
  Exercise<D_DodgeState>(text);
  Exercise<D_DeadState>(text);
  return 0;
}
