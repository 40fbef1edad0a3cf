/*
 * Runs the life cycle of an object and its components: attaching, activation down the tree,
 * messages and death. Attach and RefreshActive share the job of delivering OnCreate once per
 * component, with created_ recording that it was done. While the engine is building, both only
 * note the object as pending instead.
 */
#include "engine/object/game_object.h"

#include "engine/base/block_pool.h"
#include "engine/object/engine.h"
#include "engine/object/guard.h"
#include "engine/object/scene.h"
#include "engine/object/templates.h"

namespace engine {

void* GameObject::operator new(std::size_t size) { return PoolOf<GameObject>().Allocate(size); }
void GameObject::operator delete(void* p, std::size_t size) noexcept { PoolOf<GameObject>().Free(p, size); }

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

// Marked dead first, so weak handles already read empty while the parts go. Children are cleared
// explicitly because components_, declared last, would otherwise be destroyed before them.
GameObject::~GameObject() {
  MarkDead();
  // Children first, then our components (each unregisters itself from the engine).
  transform_.children_.clear();
  components_.clear();
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    log::Error("Layer {} on '{}' is outside 0 to 31", layer, name_);
    return;
  }
  // Setting the same layer again is not counted, which spares the indexes a rebuild.
  if (layer != layer_) ++layerChanges_;
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  const Transform* p = transform_.parent();
  RefreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_ && alive();
  // Descendants depend on this object only through activeInHierarchy_, so if it is unchanged the
  // walk can stop here.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Engine& eng = Engine::Get();
  // By index, with the size read afresh: OnCreate may add components, and a growing vector would
  // invalidate iterators.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->alive()) continue;
    if (now && !c->created_) {
      if (eng.building()) {
        eng.NotePendingCreate(*this);
        continue;
      }
      // Set before the call, so an OnCreate that throws or causes another refresh is not run
      // twice.
      c->created_ = true;
      Guarded(*c, "OnCreate", [c] { c->OnCreate(); });
    }
    c->Refresh();
  }
  for (std::size_t i = 0; i < transform_.children_.size(); ++i)
    transform_.children_[i]->RefreshActive(activeInHierarchy_);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  components_.push_back(std::move(c));
  Engine& eng = Engine::Get();
  eng.Register(*raw);
  if (eng.building()) {
    eng.NotePendingCreate(*this);
    return;
  }
  // On an inactive object created_ stays false, and RefreshActive runs OnCreate at the first
  // activation.
  if (activeInHierarchy_ && alive()) {
    raw->created_ = true;
    Guarded(*raw, "OnCreate", [raw] { raw->OnCreate(); });
    raw->Refresh();
  }
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  Component* raw = component.get();
  Attach(std::move(component));
  return raw;
}

Component* GameObject::AddComponent(std::string_view kind) {
  auto c = ComponentKinds::Create(kind);
  if (!c) {
    log::Error("No component kind '{}' is registered (adding it to '{}')", kind, name_);
    return nullptr;
  }
  return AddComponent(std::move(c));
}

int GameObject::SendOperation(std::string_view op, const OpArg& arg) {
  int received = 0;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->alive() && c->CallOperation(op, arg)) ++received;
  }
  return received;
}

void GameObject::SendTriggerEnter(Collider2D& other) {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->receives_) Guarded(*c, "OnTriggerEnter", [&] { c->OnTriggerEnter(other); });
  }
}

void GameObject::SendTriggerExit(Collider2D& other) {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->receives_) Guarded(*c, "OnTriggerExit", [&] { c->OnTriggerExit(other); });
  }
}

// Frees nothing: the whole subtree reads as dead at once, while its memory stays valid for callers
// still walking it. Clearing receives_ matters because trigger dispatch tests that flag, not
// alive().
void GameObject::MarkSubtreeDead() {
  MarkDead();
  for (auto& c : components_) {
    c->MarkDead();
    c->SetReceives(false);
  }
  for (auto& child : transform_.children_) child->MarkSubtreeDead();
}

}  // namespace engine
