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
  fuzz::LoadOrLeaveRecord<T>([&](T& record) { return read(record, text); }, read);
}

template <class T>
bool ReadRecord(T& record, std::string_view text) {
  return engine::json::Read(text, record, "fuzz.json");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Start();
  const std::string_view text = fuzz::Text(data, size);
  Exercise<BaseStats>(text, [](BaseStats& s, std::string_view t) { return s.ReadSave(t, "fuzz.json"); });
  Exercise<DidDelAtt>(text, ReadRecord<DidDelAtt>);
  Exercise<DeathAtt>(text, ReadRecord<DeathAtt>);
  Exercise<AgreePrivacyAtt>(text, ReadRecord<AgreePrivacyAtt>);
  return 0;
}
