#pragma once
// JSON records: plain records that list their saved fields, in order, under their saved names.
//
//   struct CoreStats {
//     int AddValue = 0;
//     std::string name;
//     float MaxValue = 0.0f;
//     template <class V>
//     void Fields(V& v) {
//       v("AddValue", AddValue);
//       v("<name>k__BackingField", name);
//       v("<MaxValue>k__BackingField", MaxValue);
//     }
//   };
//
// Field kinds: bool, integers (int, int64_t, ...), float, double, std::string, enums (saved as their number),
// nested records and std::vector of any of these (records included). A record's Fields may also call a base
// record's Fields first. Fields is called both to write and to read, so it must only name fields.
// A list field may say how many entries it takes: v("floorNum", floorNum, json::ListSize{1}) refuses a file whose
// list is empty (the game reads element 0). Every list takes at most kMaxListLength entries.
//
// Write() produces the save-file text; Read() overwrites, in an existing record, the fields present in a text.
// A key no field takes is ignored, warned about or refused, as the caller asks (UnknownKeys): the game warns about
// its data assets, the content check refuses, saves ignore.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/json_fields.h"

namespace engine::json {

/// Lists and objects nested deeper than this are refused before parsing (the game's files nest a few levels).
inline constexpr int kMaxNesting = 64;
/// Texts longer than this are refused before parsing: the game's files are a few kilobytes.
inline constexpr std::size_t kMaxTextBytes = 8u << 20;

/// The record as pretty-printed save text: four-space indentation, `"key": value`, one field or element per line,
/// empty lists as `[]`, floats in their shortest round-trip form with at least one decimal (100.0, 0.5), and one
/// line end after the closing brace.
template <Record T>
std::string Write(const T& record);

/// Overwrites the fields of `record` that `text` holds; absent fields keep their values, a list in the text
/// replaces the list whole (each element built from a default record, then filled from the text). Keys that no
/// field takes, in nested records and list entries too, are treated as `unknownKeys` says (see ReportUnknownKeys).
/// Text that is not a JSON object, or a value of the wrong type, logs one error naming `sourceName` and what was
/// wrong, leaves the record untouched and returns false.
template <Record T>
bool Read(std::string_view text, T& record, std::string_view sourceName,
          UnknownKeys unknownKeys = UnknownKeys::kIgnore);

/// As Read, from an already parsed value (e.g. one entry of a data asset that holds several records).
template <Record T>
bool ReadJson(const nlohmann::json& value, T& record, std::string_view sourceName,
              UnknownKeys unknownKeys = UnknownKeys::kIgnore);

/// What a reader does with the keys of `sourceName` that nothing takes (each with its place, "tiles[2].colour"):
/// nothing with kIgnore; one warning per key with kWarn; with kRefuse one error naming them all, and false (the
/// reader then loads nothing). True when reading may go on.
bool ReportUnknownKeys(std::string_view sourceName, const std::vector<std::string>& keys, UnknownKeys unknownKeys);

/// A JSON object as a hand-written reader walks it: it hands out values by key and remembers the keys asked for,
/// so that the keys no reader asked for (misspelt ones) can be reported as a record's unknown keys are.
class KeyedObject {
 public:
  /// `place` is where the object sits in its file ("tiles[2]"), empty for the file's top object.
  explicit KeyedObject(const nlohmann::json& object, std::string place = {});
  /// The value under `key`, or nullptr when there is none (or the value is not an object).
  const nlohmann::json* Find(std::string_view key);
  /// Appends the keys present that were never asked for, each with the object's place in front.
  void GatherUnasked(std::vector<std::string>& out) const;

 private:
  const nlohmann::json& object_;
  std::string place_;
  std::vector<std::string> asked_;
};

/// Parses a whole file's text. Text that is not JSON, holds a number no double can hold (1e400), nests deeper
/// than kMaxNesting or is longer than kMaxTextBytes logs one error naming `sourceName` and gives false; every
/// reader of an outside file parses through here.
bool Parse(std::string_view text, std::string_view sourceName, nlohmann::json& out);
/// The same limits for a reader that reports in its own words and keeps the order of keys: nothing when `out`
/// holds the parsed text, else why it could not be parsed ("not valid JSON (...)").
std::optional<std::string> ParseText(std::string_view text, nlohmann::ordered_json& out);

/// The number `value` as a T within [lo, hi] (whole for integer types, finite for floating ones), or nothing
/// when it is no number, not whole, or outside the range. Readers that walk parsed JSON by hand take their
/// numbers through here, so no out-of-range value reaches a conversion.
template <class T>
std::optional<T> Number(const nlohmann::json& value, T lo, T hi);

// ---------------------------------------------------------------------------------------------------------------

namespace detail {

/// Builds the pretty-printed text one token at a time; the record walk below drives it.
class TextWriter {
 public:
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  void Key(std::string_view name);
  void Bool(bool value);
  void Integer(std::int64_t value);
  void Unsigned(std::uint64_t value);
  void Float(float value);
  void Double(double value);
  void String(std::string_view value);
  /// The finished text, with its line end.
  std::string Finish();

 private:
  void BeginValue();
  void NewLine();
  void AppendQuoted(std::string_view value);
  struct Level {
    bool isArray;
    bool empty;
  };
  std::string out_;
  std::vector<Level> levels_;
  bool afterKey_ = false;
};

/// Shortest text that reads back as the same float / double, with ".0" added to whole numbers.
std::string FormatFloat(float value);
std::string FormatDouble(double value);

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
inline constexpr bool kIsSupportedField =
    std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_floating_point_v<T> || std::is_enum_v<T> ||
    std::is_same_v<T, std::string> || IsVector<T>::value || Record<T>;

template <class T>
void WriteValue(TextWriter& w, const T& value);

struct FieldWriter {
  TextWriter& w;
  template <class F>
  void operator()(std::string_view name, const F& field, ListSize = {}) {
    w.Key(name);
    WriteValue(w, field);
  }
};

template <class T>
void WriteRecord(TextWriter& w, const T& record) {
  w.BeginObject();
  FieldWriter fields{w};
  // Fields only hands the fields to the visitor; the writer never changes them.
  const_cast<T&>(record).Fields(fields);
  w.EndObject();
}

template <class T>
void WriteValue(TextWriter& w, const T& value) {
  static_assert(kIsSupportedField<T>, "this field kind cannot be saved in a JSON record");
  if constexpr (std::is_same_v<T, bool>) {
    w.Bool(value);
  } else if constexpr (std::is_enum_v<T>) {
    WriteValue(w, static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    w.Integer(static_cast<std::int64_t>(value));
  } else if constexpr (std::is_integral_v<T>) {
    w.Unsigned(static_cast<std::uint64_t>(value));
  } else if constexpr (std::is_same_v<T, float>) {
    w.Float(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    w.Double(static_cast<double>(value));
  } else if constexpr (std::is_same_v<T, std::string>) {
    w.String(value);
  } else if constexpr (IsVector<T>::value) {
    w.BeginArray();
    for (const auto& element : value) WriteValue(w, static_cast<const typename T::value_type&>(element));
    w.EndArray();
  } else {
    WriteRecord(w, value);
  }
}

/// Where a value sits in the text, for error messages: `list[2].field`.
struct Path {
  const Path* parent = nullptr;
  std::string_view key;
  std::ptrdiff_t index = -1;
  std::string Text() const;
};

/// What went wrong at a path; empty when nothing did.
struct Problem {
  std::string path;
  std::string what;
  explicit operator bool() const { return !what.empty(); }
};

std::string TypeName(const nlohmann::json& value);
Problem WrongType(const Path& path, std::string_view expected, const nlohmann::json& found);
Problem OutOfRange(const Path& path, const nlohmann::json& found);
Problem WrongLength(const Path& path, std::size_t count, ListSize size);
void LogReadError(std::string_view sourceName, const Problem& problem);

// Reading runs twice over the text: once to check every present value against its field (nothing changes),
// then once to apply them, which can no longer fail. So a bad file never leaves a record half read, and records
// that cannot be copied (components) are read in place.
// Keys no field takes are appended to `unknown` (with their paths) when it is given, else not looked for.
template <class T>
Problem Check(const nlohmann::json& value, const Path& path, ListSize size = {},
              std::vector<std::string>* unknown = nullptr);
template <class T>
void Apply(const nlohmann::json& value, T& field);

struct FieldChecker {
  const nlohmann::json& object;
  const Path& path;
  Problem problem;
  std::vector<std::string>* unknown = nullptr;
  std::vector<std::string_view> names = {};  // the names Fields passed: literals, alive for the whole read
  template <class F>
  void operator()(std::string_view name, F&, ListSize size = {}) {
    if (unknown) names.push_back(name);
    if (problem) return;
    auto it = object.find(name);
    if (it == object.end()) return;
    Path here{&path, name};
    problem = Check<std::remove_cv_t<F>>(*it, here, size, unknown);
  }
  /// Once every field was visited: appends the object's keys that none of them named to `unknown`.
  void GatherUnknown() const;
};

struct FieldApplier {
  const nlohmann::json& object;
  template <class F>
  void operator()(std::string_view name, F& field, ListSize = {}) {
    auto it = object.find(name);
    if (it != object.end()) Apply(*it, field);
  }
};

// Whole numbers only; one written with a decimal point ("3.0") is accepted too.
inline bool IsWholeNumber(const nlohmann::json& value) {
  if (value.is_number_integer()) return true;
  if (!value.is_number_float()) return false;
  const double d = value.get<double>();
  return std::isfinite(d) && std::trunc(d) == d;
}

template <class I>
bool FitsInteger(const nlohmann::json& value) {
  if (value.is_number_unsigned())
    return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<I>::max());
  if (value.is_number_integer()) {
    const std::int64_t v = value.get<std::int64_t>();
    if (v < 0) return std::is_signed_v<I> && v >= static_cast<std::int64_t>(std::numeric_limits<I>::min());
    return static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(std::numeric_limits<I>::max());
  }
  const double d = value.get<double>();
  // max() + 1 is a power of two, so it is exact as a double even for 64-bit integers.
  return d >= static_cast<double>(std::numeric_limits<I>::min()) &&
         d < static_cast<double>(std::numeric_limits<I>::max() / 2 + 1) * 2.0;
}

/// Whether a JSON number fits the floating type: values that round to its largest finite value count.
template <class F>
bool FitsFloating(double d) {
  if constexpr (std::is_same_v<F, float>) {
    // Halfway between the largest float and the next power of two rounds up to infinity.
    constexpr double kLimit = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;
    return std::fabs(d) < kLimit;
  } else {
    return std::isfinite(d);
  }
}

template <class F>
F ToFloating(double d) {
  if constexpr (std::is_same_v<F, float>) {
    constexpr double kMax = static_cast<double>(std::numeric_limits<float>::max());
    return static_cast<float>(std::clamp(d, -kMax, kMax));
  } else {
    return static_cast<F>(d);
  }
}

template <class T>
Problem Check(const nlohmann::json& value, const Path& path, [[maybe_unused]] ListSize size,
              [[maybe_unused]] std::vector<std::string>* unknown) {
  static_assert(kIsSupportedField<T>, "this field kind cannot be read from a JSON record");
  if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) return WrongType(path, "true or false", value);
  } else if constexpr (std::is_enum_v<T>) {
    return Check<std::underlying_type_t<T>>(value, path);
  } else if constexpr (std::is_integral_v<T>) {
    if (!value.is_number() || !IsWholeNumber(value)) return WrongType(path, "a whole number", value);
    if (!FitsInteger<T>(value)) return OutOfRange(path, value);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!value.is_number()) return WrongType(path, "a number", value);
    if (!FitsFloating<T>(value.get<double>())) return OutOfRange(path, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!value.is_string()) return WrongType(path, "a string", value);
  } else if constexpr (IsVector<T>::value) {
    if (!value.is_array()) return WrongType(path, "a list", value);
    if (value.size() < size.min || value.size() > std::min(size.max, kMaxListLength))
      return WrongLength(path, value.size(), size);
    for (std::size_t i = 0; i < value.size(); ++i) {
      Path here{&path, {}, static_cast<std::ptrdiff_t>(i)};
      if (Problem p = Check<typename T::value_type>(value[i], here, {}, unknown)) return p;
    }
  } else {
    if (!value.is_object()) return WrongType(path, "an object", value);
    // The field set is the same for every instance, so a default record serves to walk it.
    T probe{};
    FieldChecker checker{value, path, {}, unknown};
    probe.Fields(checker);
    if (unknown && !checker.problem) checker.GatherUnknown();
    return std::move(checker.problem);
  }
  return {};
}

template <class T>
void Apply(const nlohmann::json& value, T& field) {
  if constexpr (std::is_same_v<T, bool>) {
    field = value.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> number{};
    Apply(value, number);
    field = static_cast<T>(number);
  } else if constexpr (std::is_integral_v<T>) {
    if (value.is_number_unsigned())
      field = static_cast<T>(value.get<std::uint64_t>());
    else if (value.is_number_integer())
      field = static_cast<T>(value.get<std::int64_t>());
    else
      field = static_cast<T>(value.get<double>());
  } else if constexpr (std::is_floating_point_v<T>) {
    field = ToFloating<T>(value.get<double>());
  } else if constexpr (std::is_same_v<T, std::string>) {
    field = value.get<std::string>();
  } else if constexpr (IsVector<T>::value) {
    T fresh;
    fresh.reserve(value.size());
    for (const auto& element : value) {
      typename T::value_type item{};
      Apply(element, item);
      fresh.push_back(std::move(item));
    }
    field = std::move(fresh);
  } else {
    FieldApplier applier{value};
    field.Fields(applier);
  }
}

}  // namespace detail

template <Record T>
std::string Write(const T& record) {
  detail::TextWriter w;
  detail::WriteRecord(w, record);
  return w.Finish();
}

template <Record T>
bool ReadJson(const nlohmann::json& value, T& record, std::string_view sourceName, UnknownKeys unknownKeys) {
  const detail::Path root;
  detail::Problem problem;
  std::vector<std::string> unknown;
  if (!value.is_object()) {
    problem = detail::WrongType(root, "an object", value);
  } else {
    // The top record is walked in place: it may be a component that cannot be default-built or copied.
    detail::FieldChecker checker{value, root, {}, unknownKeys == UnknownKeys::kIgnore ? nullptr : &unknown};
    record.Fields(checker);
    if (checker.unknown && !checker.problem) checker.GatherUnknown();
    problem = std::move(checker.problem);
  }
  if (problem) {
    detail::LogReadError(sourceName, problem);
    return false;
  }
  if (!ReportUnknownKeys(sourceName, unknown, unknownKeys)) return false;
  detail::FieldApplier applier{value};
  record.Fields(applier);
  return true;
}

template <Record T>
bool Read(std::string_view text, T& record, std::string_view sourceName, UnknownKeys unknownKeys) {
  nlohmann::json value;
  if (!Parse(text, sourceName, value)) return false;
  return ReadJson(value, record, sourceName, unknownKeys);
}

template <class T>
std::optional<T> Number(const nlohmann::json& value, T lo, T hi) {
  static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
  if (detail::Check<T>(value, {})) return std::nullopt;
  T number{};
  detail::Apply(value, number);
  if (!(number >= lo && number <= hi)) return std::nullopt;
  return number;
}

}  // namespace engine::json
