// The four save records: any text either loads whole (and then writes back to a text that loads to the same
// record) or leaves the record exactly as it was, with one error naming the file.
#include <string>

#include "core/base_stats.h"
#include "engine/data/json_record.h"
#include "fuzz_support.h"
#include "shell/agree_privacy_att.h"
#include "shell/death_att.h"
#include "shell/did_del_att.h"

namespace {

template <class T, class Read>
void Exercise(std::string_view text, Read read) {
  T record;
  const std::string before = engine::json::Write(record);
  bool accepted = false;
  {
    engine::LogCapture log;
    accepted = read(record, text);
    fuzz::CheckErrors(log, accepted, "fuzz.json");
  }
  const std::string after = engine::json::Write(record);
  if (!accepted) {
    fuzz::Check(after == before, "a refused file changed the record");
    return;
  }
  T again;
  fuzz::Check(read(again, after), "a text the game wrote does not read back");
  fuzz::Check(engine::json::Write(again) == after, "a text the game wrote reads back different");
}

template <class T>
bool ReadRecord(T& record, std::string_view text) {
  return engine::json::Read(text, record, "fuzz.json");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzz::Quiet(), true);
  (void)quiet;
  const std::string_view text = fuzz::Text(data, size);
  Exercise<BaseStats>(text, [](BaseStats& s, std::string_view t) { return s.ReadSave(t, "fuzz.json"); });
  Exercise<DidDelAtt>(text, ReadRecord<DidDelAtt>);
  Exercise<DeathAtt>(text, ReadRecord<DeathAtt>);
  Exercise<AgreePrivacyAtt>(text, ReadRecord<AgreePrivacyAtt>);
  return 0;
}
