#pragma once
// Named operations: how animation events, delayed calls and UI bindings reach a component by name.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Component;

/// The optional argument of a named operation: none, an int, a float or a string.
using OpArg = std::variant<std::monostate, int, float, std::string>;

int OpArgInt(const OpArg& arg);
float OpArgFloat(const OpArg& arg);
std::string OpArgString(const OpArg& arg);

/// The operations one component class exposes by name, chained to its base class's table.
///
/// In a component:   const engine::OperationTable* Operations() const override;
/// In its source:    const engine::OperationTable* Foo::Operations() const {
///                     static const auto table = engine::OperationTable(Base::Operations())
///                         .Add("Bar", &Foo::Bar).Add("Baz", &Foo::Baz);
///                     return &table;
///                   }
class OperationTable {
 public:
  using Fn = std::function<void(Component&, const OpArg&)>;

  explicit OperationTable(const OperationTable* base = nullptr) : base_(base) {}

  template <class C>
  OperationTable& Add(std::string name, void (C::*m)()) {
    return AddFn(std::move(name), [m](Component& c, const OpArg&) { (static_cast<C&>(c).*m)(); });
  }
  template <class C>
  OperationTable& Add(std::string name, void (C::*m)(int)) {
    return AddFn(std::move(name), [m](Component& c, const OpArg& a) { (static_cast<C&>(c).*m)(OpArgInt(a)); });
  }
  template <class C>
  OperationTable& Add(std::string name, void (C::*m)(float)) {
    return AddFn(std::move(name), [m](Component& c, const OpArg& a) { (static_cast<C&>(c).*m)(OpArgFloat(a)); });
  }
  template <class C>
  OperationTable& Add(std::string name, void (C::*m)(const std::string&)) {
    return AddFn(std::move(name), [m](Component& c, const OpArg& a) { (static_cast<C&>(c).*m)(OpArgString(a)); });
  }
  OperationTable& AddFn(std::string name, Fn fn) {
    ops_[std::move(name)] = std::move(fn);
    return *this;
  }

  /// The operation of that name on this class or one of its bases, or nullptr.
  const Fn* Find(std::string_view name) const;

 private:
  const OperationTable* base_;
  std::map<std::string, Fn, std::less<>> ops_;
};

}  // namespace engine
