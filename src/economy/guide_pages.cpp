/*
 * Looks up the guide and help texts by numbered keys and works the player's current key bindings
 * into a guide page. The page index selects an action, the action gives a hint, and the hint is
 * spliced in behind the page's first sprite tag. A page comes back unchanged when a step finds
 * nothing to use.
 */
#include "economy/guide_pages.h"

#include <SDL_platform.h>

#include <string_view>

#include "engine/input/button_names.h"
#include "engine/settings/settings.h"
#include "engine/data/texts.h"

namespace {
/// The action each guide page's icon stands for, in page order; walking keeps its fixed keys.
constexpr std::string_view kPageActions[] = {"Help",         "Menu",     "Attributes", "Map",  "PrimaryAttack",
                                             "PrimarySkill", "BackJump", "Interact",   "Move", ""};
}  // namespace

std::array<std::string, 10> GuidePages() {
  std::array<std::string, 10> pages;
  for (std::size_t i = 0; i < pages.size(); ++i) pages[i] = engine::Tr("guide.page" + std::to_string(i + 1));
  return pages;
}

std::vector<std::string> HelpTexts() {
  std::vector<std::string> texts;
  for (int i = 1; i <= 9; ++i) texts.push_back(engine::Tr("help.text" + std::to_string(i)));
  return texts;
}

std::string GuidePageWithKeys(std::size_t index, const std::string& page, bool keyboard) {
  // The size test must come before the subscript, since it guards the read of kPageActions.
  if (!keyboard || index >= std::size(kPageActions) || kPageActions[index].empty()) return page;
  const std::string_view action = kPageActions[index];
  std::string hint;
  if (action == "Move") {
    hint = engine::Tr("guide.walkKeys");
  } else {
    const int key = engine::SettingsService::KeyOf(action);
    if (key == 0) return page;  // the player gave its key away
    hint = engine::Tr("guide.keyHint", {{"key", engine::KeyLabel(key)}});
  }
  const std::size_t icon = page.find("<sprite=");
  const std::size_t end = icon == std::string::npos ? icon : page.find('>', icon);
  // One test covers both a page without an icon and a tag that is never closed, as npos is carried
  // over from the first search.
  if (end == std::string::npos) return page;
  return page.substr(0, end + 1) + hint + page.substr(end + 1);
}

bool KeyboardPlatform() {
  const std::string_view platform = SDL_GetPlatform();
  return platform != "Android" && platform != "iOS";
}
