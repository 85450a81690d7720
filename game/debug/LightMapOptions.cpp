/*
 * Switches two inset views by enabling and disabling components on the host object. Each action
 * goes through Show and then announces the property, whose getter reads the components back. No
 * separate flag is kept that could drift from what is on screen.
 */
#include "game/debug/LightMapOptions.hpp"

#include "engine/object/SceneObject.hpp"
#include "game/effects/DebugLightDirMap.hpp"
#include "game/effects/DebugLightMap.hpp"

namespace quarn {

namespace {
template <class T>
void Show(eng::SceneObject& host, bool on) {
  T* view = host.Get<T>();
  // A view is made on its first request only; hiding one that was never shown creates nothing.
  if (!view && on) view = &host.Add<T>();
  if (view) view->SetEnabled(on);
}

template <class T>
bool Showing(const eng::SceneObject& host) {
  const T* view = host.Get<T>();
  return view && view->Enabled();
}
}  // namespace

LightMapOptions::LightMapOptions(eng::SceneObject& host) : host_(host) {
  actions_ = {{"ShowLightMap", [this] { ShowLightMap(); }},
              {"ShowLightDirMap", [this] { ShowLightDirMap(); }},
              {"HideLightMaps", [this] { HideLightMaps(); }}};
  properties_ = {{"Showing", [this] { return Showing(); }}};
}

void LightMapOptions::ShowLightMap() {
  Show<DebugLightMap>(host_, true);
  OnPropertyChanged("Showing");
}

void LightMapOptions::ShowLightDirMap() {
  Show<DebugLightDirMap>(host_, true);
  OnPropertyChanged("Showing");
}

void LightMapOptions::HideLightMaps() {
  Show<DebugLightMap>(host_, false);
  Show<DebugLightDirMap>(host_, false);
  OnPropertyChanged("Showing");
}

std::string LightMapOptions::Showing() const {
  // The namespace prefix is needed, because inside this method the plain name finds the member
  // function and hides the template.
  const bool map = quarn::Showing<DebugLightMap>(host_), dir = quarn::Showing<DebugLightDirMap>(host_);
  return map && dir ? "light map, directions" : map ? "light map" : dir ? "directions" : "none";
}

}  // namespace quarn
