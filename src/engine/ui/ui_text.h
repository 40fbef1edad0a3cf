#pragma once
// UiText: what a widget is made to say, either a text as it stands or a key of the language tables.
#include <string>
#include <utility>
#include <vector>

#include "engine/data/texts.h"

namespace engine {

/// What a label says: a text as it stands, or the text under a key of the language tables (with its
/// placeholders' values), which follows the language when the player changes it.
struct UiText {
  UiText(std::string text) : text(std::move(text)) {}
  UiText(const char* text) : text(text) {}
  static UiText Key(std::string key, std::vector<TextArg> args = {}) {
    UiText t{std::string()};
    t.key = std::move(key);
    t.args = std::move(args);
    return t;
  }
  std::string text;
  std::string key;  ///< empty: `text` as it stands
  std::vector<TextArg> args;
};

}  // namespace engine
