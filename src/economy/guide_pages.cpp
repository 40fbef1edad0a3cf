#include "economy/guide_pages.h"

#include <SDL_platform.h>

#include <string_view>

#include "engine/input/button_names.h"
#include "engine/settings.h"

namespace {
/// The action each guide page's icon stands for, in page order; walking keeps its fixed keys.
constexpr std::string_view kPageActions[] = {"Help",         "Menu",     "Attributes", "Map",  "PrimaryAttack",
                                             "PrimarySkill", "BackJump", "Interact",   "Move", ""};
constexpr std::string_view kWalkKeys = "WASD / 方向键";
}  // namespace

const std::array<std::string, 10>& GuidePages() {
  static const std::array<std::string, 10> pages = {
      "点击<sprite=\"Help\" index=0>，打开<color=red>帮助界面</color>，可了解如何游戏",
      "点击<sprite=\"Menu\" "
      "index=0>，打开<color=red>菜单</color>，可<color=red>重新开始</color>、<color=red>读档</color>，"
      "或<color=red>退出游戏</color>",
      "点击<sprite=\"Head\" index=0>，打开<color=red>人物界面</color>，可查<color=red>人物属性</color>",
      "点击<sprite=\"MinMap\" index=0>，打开<color=red>小地图</color>，可查看<color=red>自身位置</color>",
      "点击<sprite=\"button\" index=87>，进行<color=red>普通攻击</color>",
      "点击<sprite=\"button\" index=110>，进行<color=red>技能攻击</color>",
      "点击<sprite=\"button\" index=64>，可<color=red>后跳</color>，后跳期间<color=red>无敌</color>",
      "头顶显示<sprite=\"button\" index=42>，可进行<color=red>交互</color>",
      "左下角<sprite=\"Panel\" index=0>为<color=red>摇杆</color>，<color=red>控制移动和技能</color>释放的方向",
      "祝您游戏愉快~~~，您可以在安全屋内点击<sprite=\"SmallSp\" index=0>召唤我哦~~~",
  };
  return pages;
}

const std::vector<std::string>& HelpTexts() {
  static const std::vector<std::string> texts = {
      "点击<sprite=\"Help\" index=0>，打开帮助界面，可了解如何游戏",
      "点击<sprite=\"Menu\" index=0>，打开菜单，可重新开始、读档，或退出游戏",
      "点击<sprite=\"Head\" index=0>，打开人物界面，可查任务属性",
      "点击<sprite=\"MinMap\" index=0>，打开小地图，可查看自身位置",
      "点击<sprite=\"button\" index=42>，进行普通攻击",
      "点击<sprite=\"button\" index=64>，进行技能攻击",
      "点击<sprite=\"button\" index=87>，可后跳，后跳期间无敌",
      "头顶显示<sprite=\"button\" index=110>，可进行交互",
      "左下角<sprite=\"Panel\" index=0>为摇杆，控制移动和技能释放的方向",
  };
  return texts;
}

std::string GuidePageWithKeys(std::size_t index, const std::string& page, bool keyboard) {
  if (!keyboard || index >= std::size(kPageActions) || kPageActions[index].empty()) return page;
  const std::string_view action = kPageActions[index];
  std::string hint;
  if (action == "Move") {
    hint = "（或" + std::string(kWalkKeys) + "）";
  } else {
    const int key = engine::SettingsService::KeyOf(action);
    if (key == 0) return page;  // the player gave its key away
    hint = "（" + engine::KeyLabel(key) + "键）";
  }
  const std::size_t icon = page.find("<sprite=");
  const std::size_t end = icon == std::string::npos ? icon : page.find('>', icon);
  if (end == std::string::npos) return page;
  return page.substr(0, end + 1) + hint + page.substr(end + 1);
}

bool KeyboardPlatform() {
  const std::string_view platform = SDL_GetPlatform();
  return platform != "Android" && platform != "iOS";
}
