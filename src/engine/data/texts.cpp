/*
 * Turns text keys into the words shown on screen, choosing a language and reading the tables
 * lazily. A look-up first makes sure both tables are loaded, then settles the language, then
 * searches that table and falls back to the Chinese one. Loading parses each file separately, so a
 * damaged one leaves only its own table empty. Overrides of the language and reloads raise a
 * shared revision number, while the tables themselves are only read on the next look-up.
 */
#include "engine/data/texts.h"

#include <SDL_locale.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/data/files.h"
#include "engine/base/log.h"

namespace engine {
namespace {

int LineAt(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

std::string FileOf(Language language) { return fmt::format("text/{}.json", LanguageCode(language)); }

}  // namespace

std::string_view LanguageCode(Language language) { return language == Language::English ? "en" : "zh"; }

std::optional<Language> LanguageFromCode(std::string_view code) {
  if (code == "zh") return Language::Chinese;
  if (code == "en") return Language::English;
  return std::nullopt;
}

// rfind with position 0 can match only at the start, which makes it a prefix test: "zh_CN" and
// "zh_TW" both pass. An empty list gives English.
Language LanguageForLocales(const std::vector<std::string>& locales) {
  // Only the first locale the system names counts: a player who prefers English and also reads Chinese wants
  // English.
  if (!locales.empty() && locales.front().rfind("zh", 0) == 0) return Language::Chinese;
  return Language::English;
}

std::vector<std::string> SystemLocales() {
  std::vector<std::string> out;
  SDL_Locale* list = SDL_GetPreferredLocales();
  if (!list) return out;
  // SDL ends the list with an entry whose language is null; the country may be null in a valid
  // entry.
  for (const SDL_Locale* l = list; l->language; ++l)
    out.push_back(l->country ? fmt::format("{}_{}", l->language, l->country) : l->language);
  // One SDL_free releases the whole list; the strings were copied into `out` before this.
  SDL_free(list);
  return out;
}

std::optional<TextTable> TextTable::Parse(std::string_view json, std::string* why) {
  const auto fail = [&](std::string what) -> std::optional<TextTable> {
    if (why) *why = std::move(what);
    return std::nullopt;
  };
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(json);
  } catch (const nlohmann::json::parse_error& e) {
    // The parser counts bytes from 1 and uses 0 for no position, so byte 5 becomes offset 4.
    const std::size_t at = e.byte == 0 ? 0 : e.byte - 1;
    return fail(fmt::format("line {}: it is not valid JSON", LineAt(json, at)));
  } catch (const nlohmann::json::exception& e) {
    // A number too large for any type: the message quotes it, which finds its line.
    const std::string_view what = e.what();
    const std::size_t open = what.find('\''), close = what.rfind('\'');
    const std::size_t at = open < close ? json.find(what.substr(open + 1, close - open - 1)) : 0;
    return fail(
        fmt::format("line {}: it is not valid JSON ({})", LineAt(json, at == std::string_view::npos ? 0 : at), what));
  }
  if (!j.is_object()) return fail("line 1: it is not a JSON object of texts");
  TextTable table;
  for (const auto& [key, value] : j.items()) {
    if (!value.is_string())
      return fail(
          fmt::format("line {}: the value of \"{}\" is not a text", LineAt(json, json.find('"' + key + '"')), key));
    table.entries_.emplace(key, value.get<std::string>());
  }
  return table;
}

const std::string* TextTable::Find(std::string_view key) const {
  const auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

// Goes through `text` once, left to right, and never scans inserted values, so a brace inside a
// value stays literal. With price = 5, "Cost {price}!" copies "Cost ", adds "5", and resumes at
// offset 12 for the "!".
std::string FillPlaceholders(std::string_view text, const std::vector<std::pair<std::string, std::string>>& args) {
  std::string out;
  out.reserve(text.size() + 16);
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t open = text.find('{', i);
    const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
    // No complete placeholder is left; the rest, an unclosed brace included, is copied after the
    // loop.
    if (close == std::string_view::npos) break;
    const std::string_view name = text.substr(open + 1, close - open - 1);
    const auto arg = std::find_if(args.begin(), args.end(), [&](const auto& a) { return a.first == name; });
    out.append(text.substr(i, open - i));
    if (arg == args.end())
      out.append(text.substr(open, close - open + 1));
    else
      out.append(arg->second);
    i = close + 1;
  }
  out.append(text.substr(std::min(i, text.size())));
  return out;
}

std::set<std::string> PlaceholdersOf(std::string_view text) {
  std::set<std::string> names;
  for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
    const std::size_t close = text.find('}', open);
    if (close == std::string_view::npos) break;
    names.emplace(text.substr(open + 1, close - open - 1));
  }
  return names;
}

Texts& Texts::Get() {
  static Texts texts;
  return texts;
}

Texts::Texts() = default;

void Texts::Load() {
  if (loaded_) return;
  // Set before the reading, so a missing or damaged file is reported once and not tried again at
  // every look-up until Reload.
  loaded_ = true;
  system_ = LanguageForLocales(SystemLocales());
  for (Language language : {Language::Chinese, Language::English}) {
    TextTable& table = tables_[static_cast<int>(language)];
    // Emptied first, so that after a Reload an unreadable file does not leave the earlier texts in
    // place.
    table = TextTable();
    const std::string file = files::AssetPath(FileOf(language));
    const std::optional<std::string> text = files::ReadText(file);
    if (!text) continue;  // ReadText said why
    std::string why;
    if (std::optional<TextTable> read = TextTable::Parse(*text, &why))
      table = std::move(*read);
    else if (language == Language::Chinese)
      log::Error("The language file {0} is damaged ({1}); texts show as their keys", file, why);
    else
      log::Error("The language file {0} is damaged ({1}); the game goes on in Chinese", file, why);
  }
}

const TextTable& Texts::Table(Language language) {
  Load();
  return tables_[static_cast<int>(language)];
}

// Load must come first because it sets `system_`.
Language Texts::language() {
  Load();
  if (forced_) return *forced_;
  if (chosen_) return *chosen_;
  return system_;
}

const std::string& Texts::Find(std::string_view key) {
  Load();
  const Language in = language();
  if (const std::string* text = Table(in).Find(key)) return *text;
  const std::string* chinese = Table(Language::Chinese).Find(key);
  // Remembered by key alone, so a key already reported in one language is not reported again in
  // the other until Reload.
  if (!warned_.contains(key)) {
    warned_.emplace(key);
    if (chinese)
      log::Warning("The text \"{0}\" is missing in {1}; it shows in Chinese", key, FileOf(in));
    else
      log::Warning("The text \"{0}\" is missing in {1}; it shows as its key", key, FileOf(Language::Chinese));
  }
  if (chinese) return *chinese;
  // The caller gets a reference, so the key needs an owner that outlives this call: the copy in
  // `warned_`, put there above at the first miss. Reload clears that set and ends the reference.
  return *warned_.find(key);
}

std::string Texts::Format(std::string_view key, const std::vector<TextArg>& args) {
  std::vector<std::pair<std::string, std::string>> values;
  values.reserve(args.size());
  for (const TextArg& a : args) values.emplace_back(a.name, a.isKey ? Find(a.value) : a.value);
  return FillPlaceholders(Find(key), values);
}

void Texts::Bump() { ++revision_; }

void Texts::Force(std::optional<Language> language) {
  // An unchanged value leaves the revision alone, which spares bound labels a redraw.
  if (forced_ == language) return;
  forced_ = language;
  Bump();
}

void Texts::Choose(std::optional<Language> language) {
  if (chosen_ == language) return;
  chosen_ = language;
  Bump();
}

void Texts::Reload() {
  loaded_ = false;
  warned_.clear();
  Bump();
}

const std::string& Tr(std::string_view key) { return Texts::Get().Find(key); }

std::string Tr(std::string_view key, const std::vector<TextArg>& args) { return Texts::Get().Format(key, args); }

}  // namespace engine
