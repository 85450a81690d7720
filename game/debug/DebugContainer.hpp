#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/object/Event.hpp"

namespace quarn {

// A set of developer actions and read-only properties that the debug panel lists and runs.
class DebugContainer {
 public:
  struct Action {
    std::string Name;
    std::function<void()> Run;
  };
  struct Property {
    std::string Name;
    std::function<std::string()> Value;
  };

  virtual ~DebugContainer() = default;
  virtual const std::string& Name() const = 0;
  virtual const std::vector<Action>& Actions() const = 0;
  virtual const std::vector<Property>& Properties() const = 0;

  // Raised with a property's name when its value changed, for the panel to refresh.
  eng::Event<const std::string&> PropertyChanged;
  void OnPropertyChanged(const std::string& name) { PropertyChanged.Raise(name); }
};

}  // namespace quarn
