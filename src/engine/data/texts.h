#pragma once
// Texts: every word the player reads, looked up by a stable key in one table per language ("text/zh.json",
// "text/en.json" in the asset folder). Chinese is the game's own language and the fallback for anything the
// other table lacks. A text may hold placeholders such as "{price}", filled in by name, so that each language
// orders the words its own way.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Language { Chinese, English };

/// "zh" / "en": the codes of the settings file, the command line and the table files.
std::string_view LanguageCode(Language language);
/// The language of a code ("zh", "en"), or nothing for any other text.
std::optional<Language> LanguageFromCode(std::string_view code);
/// The language a player whose system prefers `locales` (in order, such as "zh_CN", "en_US") expects:
/// Chinese for any Chinese locale ahead of the others, English otherwise.
Language LanguageForLocales(const std::vector<std::string>& locales);
/// The system's preferred locales, as SDL reports them (most wanted first).
std::vector<std::string> SystemLocales();

/// One placeholder's value: "{name}" in a text becomes `value`, or the text under the key `value` when `isKey`.
struct TextArg {
  std::string name;
  std::string value;
  bool isKey = false;
};

/// A table file: key → text, read from a JSON object of strings.
class TextTable {
 public:
  /// Reads `json`; nothing when it is not a JSON object of strings, and `why` then says so, with the line
  /// ("line 12: …").
  static std::optional<TextTable> Parse(std::string_view json, std::string* why = nullptr);
  const std::string* Find(std::string_view key) const;
  const std::map<std::string, std::string, std::less<>>& entries() const { return entries_; }

 private:
  std::map<std::string, std::string, std::less<>> entries_;
};

/// `text` with each "{name}" of `args` replaced; placeholders without a value stay as they are.
std::string FillPlaceholders(std::string_view text, const std::vector<std::pair<std::string, std::string>>& args);
/// The placeholder names a text uses, "{price}" → "price".
std::set<std::string> PlaceholdersOf(std::string_view text);

/// The process's language and its tables. The language in use is the one forced for the run (`--lang`), else
/// the player's choice from the settings, else the system's default.
class Texts {
 public:
  static Texts& Get();

  /// The text under `key` in the language in use. A key the language lacks gives the Chinese text (with one
  /// warning naming the key); a key neither has gives the key itself.
  const std::string& Find(std::string_view key);
  /// Find(key) with its placeholders filled.
  std::string Format(std::string_view key, const std::vector<TextArg>& args);

  Language language();
  /// Grows by one each time the language in use or the tables change: labels bound to a key redraw then.
  std::uint64_t revision() const { return revision_; }

  /// The language for this run whatever the settings say (nothing: follow the settings again).
  void Force(std::optional<Language> language);
  /// The player's choice from the settings (nothing: none, the system's default holds).
  void Choose(std::optional<Language> language);
  /// The player's choice, if any.
  std::optional<Language> chosen() const { return chosen_; }
  /// Reads the tables again from the asset folder on the next look-up (tests pointing it elsewhere).
  void Reload();

 private:
  Texts();
  void Load();
  const TextTable& Table(Language language);
  void Bump();

  std::optional<Language> forced_, chosen_;
  Language system_ = Language::Chinese;
  bool loaded_ = false;
  TextTable tables_[2];
  std::set<std::string, std::less<>> warned_;
  std::uint64_t revision_ = 1;
};

/// Texts::Get().Find(key): the text in the language in use.
const std::string& Tr(std::string_view key);
/// Texts::Get().Format(key, args).
std::string Tr(std::string_view key, const std::vector<TextArg>& args);

}  // namespace engine
