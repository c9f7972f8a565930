#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

// An object template loaded from assets/prefabs: the parsed object tree, instanced by Instantiate.
class Prefab {
 public:
  Prefab() = default;
  Prefab(std::string name, std::shared_ptr<const nlohmann::json> tree, std::string source)
      : name_(std::move(name)), tree_(std::move(tree)), source_(std::move(source)) {}
  const std::string& name() const { return name_; }
  const nlohmann::json* tree() const { return tree_.get(); }
  const std::string& source() const { return source_; }
  explicit operator bool() const { return tree_ != nullptr; }

 private:
  std::string name_;
  std::shared_ptr<const nlohmann::json> tree_;
  std::string source_;
};

}  // namespace eng
