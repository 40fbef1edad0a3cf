// Language tables: any text gives either a table of texts or nothing with a reason that names the line, and every
// text of a table fills its placeholders without a fault.
#include <string>

#include "engine/data/texts.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Start();
  std::string why;
  const auto table = engine::TextTable::Parse(fuzz::Text(data, size), &why);
  if (!table) {
    fuzz::Check(why.rfind("line ", 0) == 0, "a refused table does not say which line");
    return 0;
  }
  for (const auto& [key, text] : table->entries()) {
    std::vector<std::pair<std::string, std::string>> values;
    for (const std::string& name : engine::PlaceholdersOf(text)) values.emplace_back(name, "{" + name + "}");
    fuzz::Check(engine::FillPlaceholders(text, values) == text, "a placeholder filled with itself changes the text");
  }
  return 0;
}
