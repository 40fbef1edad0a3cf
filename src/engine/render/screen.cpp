/*
 * Keeps process-wide screen state: the size and insets last set, and the registered layers and
 * event sinks. Both lists hold bare pointers they don't own, so a layer or sink must be removed
 * before it is destroyed. Sorted and Dispatch work on copies of their lists.
 */
#include "engine/render/screen.h"

#include <algorithm>

namespace engine {
namespace {
int gWidth = 1280;
int gHeight = 720;
ScreenInsets gSafeArea;
std::vector<ScreenLayer*>& layers() {
  static std::vector<ScreenLayer*> v;
  return v;
}
std::vector<EventSink*>& sinks() {
  static std::vector<EventSink*> v;
  return v;
}
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }
void Screen::SetSize(int width, int height) {
  gWidth = width;
  gHeight = height;
}

ScreenInsets Screen::safeArea() { return gSafeArea; }
void Screen::SetSafeArea(ScreenInsets insets) { gSafeArea = insets; }

void ScreenLayers::Add(ScreenLayer* layer) {
  auto& v = layers();
  if (std::find(v.begin(), v.end(), layer) == v.end()) v.push_back(layer);
}
void ScreenLayers::Remove(ScreenLayer* layer) { std::erase(layers(), layer); }
std::vector<ScreenLayer*> ScreenLayers::Sorted() {
  // Sorting a copy keeps registration order for ties: orders 5, 0, 5 give 0, then both 5s as
  // added.
  auto v = layers();
  std::stable_sort(v.begin(), v.end(), [](auto* a, auto* b) { return a->screenOrder() < b->screenOrder(); });
  return v;
}

void EventSinks::Add(EventSink* sink) {
  auto& v = sinks();
  if (std::find(v.begin(), v.end(), sink) == v.end()) v.push_back(sink);
}
void EventSinks::Remove(EventSink* sink) { std::erase(sinks(), sink); }
void EventSinks::Dispatch(const SDL_Event& event) {
  auto copy = sinks();  // a sink may remove itself while handling
  // The live list is checked so that a sink removed by an earlier one is skipped.
  for (EventSink* s : copy)
    if (std::find(sinks().begin(), sinks().end(), s) != sinks().end()) s->HandleEvent(event);
}

}  // namespace engine
