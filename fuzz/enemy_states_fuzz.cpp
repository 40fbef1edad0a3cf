// Enemy data: any text either loads a record whole (writing back to a text that reads to the same record) or
// leaves it exactly as it was, with one error naming the file; for the sensing record and every state record.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/json_record.h"
#include "enemies/enemy_data.h"
#include "fuzz_support.h"

namespace {

template <class T>
void Exercise(const nlohmann::json& value) {
  fuzz::LoadOrLeaveRecord<T>([&](T& record) { return engine::json::ReadJson(value, record, "fuzz.json"); },
                             [](T& record, std::string_view text) { return engine::json::Read(text, record, "again.json"); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Start();
  nlohmann::json value;
  {
    engine::LogCapture log;
    if (!engine::json::Parse(fuzz::Text(data, size), "fuzz.json", value)) {
      fuzz::CheckErrors(log, false, "fuzz.json");
      return 0;
    }
  }
  Exercise<D_Entiry>(value);
  Exercise<D_IdleState>(value);
  Exercise<D_MoveState>(value);
  Exercise<D_PlayerDetected>(value);
  Exercise<D_LookForPlayer>(value);
  Exercise<D_ChargeState>(value);
  Exercise<D_MeleeAttack>(value);
  Exercise<D_RangeAttackState>(value);
  Exercise<D_StunState>(value);
  Exercise<D_DodgeState>(value);
  Exercise<D_DeadState>(value);
  return 0;
}
