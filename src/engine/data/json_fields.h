#pragma once
// What a saved record needs to declare its fields (see json_record.h for the format): the list-size bound and the
// Record concept. Records include this; only the code that reads or writes them includes the JSON library.
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace engine::json {

/// No list in a file the game reads holds anywhere near this many entries; a longer one is a broken file.
inline constexpr std::size_t kMaxListLength = 65536;

/// What a reader does with a key the record has no field for. Saves ignore them (older or newer builds may write
/// others); the game's data assets warn, naming the file and the key, since a misspelt key would otherwise drop its
/// value to the default without a word; the content check refuses them.
enum class UnknownKeys { kIgnore, kWarn, kRefuse };

/// How many entries a list field takes, both ends included.
struct ListSize {
  std::size_t min = 0;
  std::size_t max = kMaxListLength;
};

namespace detail {
// The only thing a record's Fields may do with its visitor: call it with a name, a field and maybe a list size.
struct FieldProbe {
  template <class F>
  void operator()(std::string_view, F&) {}
  template <class F>
  void operator()(std::string_view, F&, ListSize) {}
};
}  // namespace detail

/// A type that declares its saved fields with `template <class V> void Fields(V& v)`.
template <class T>
concept Record = std::is_class_v<T> && requires(T& t, detail::FieldProbe& p) {
  t.Fields(p);
};

}  // namespace engine::json
