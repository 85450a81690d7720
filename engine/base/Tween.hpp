#pragma once
#include <string_view>

namespace eng {

// The easing curves of the GUI and of gameplay, in the classic (t, b, c, d) form: elapsed time, start
// value, total change and duration (d > 0). Each returns b at t = 0 and b + c at t = d; elastic and
// back overshoot in between. OutIn variants run the family's Out over the first half and its In over
// the second.
class Tween {
 public:
  using Fn = float (*)(float t, float b, float c, float d);

  static float Linear(float t, float b, float c, float d);

  static float ExpoEaseOut(float t, float b, float c, float d);
  static float ExpoEaseIn(float t, float b, float c, float d);
  static float ExpoEaseInOut(float t, float b, float c, float d);
  static float ExpoEaseOutIn(float t, float b, float c, float d);

  static float CircEaseOut(float t, float b, float c, float d);
  static float CircEaseIn(float t, float b, float c, float d);
  static float CircEaseInOut(float t, float b, float c, float d);
  static float CircEaseOutIn(float t, float b, float c, float d);

  static float QuadEaseOut(float t, float b, float c, float d);
  static float QuadEaseIn(float t, float b, float c, float d);
  static float QuadEaseInOut(float t, float b, float c, float d);
  static float QuadEaseOutIn(float t, float b, float c, float d);

  static float SineEaseOut(float t, float b, float c, float d);
  static float SineEaseIn(float t, float b, float c, float d);
  static float SineEaseInOut(float t, float b, float c, float d);
  static float SineEaseOutIn(float t, float b, float c, float d);

  static float CubicEaseOut(float t, float b, float c, float d);
  static float CubicEaseIn(float t, float b, float c, float d);
  static float CubicEaseInOut(float t, float b, float c, float d);
  static float CubicEaseOutIn(float t, float b, float c, float d);

  static float QuartEaseOut(float t, float b, float c, float d);
  static float QuartEaseIn(float t, float b, float c, float d);
  static float QuartEaseInOut(float t, float b, float c, float d);
  static float QuartEaseOutIn(float t, float b, float c, float d);

  static float QuintEaseOut(float t, float b, float c, float d);
  static float QuintEaseIn(float t, float b, float c, float d);
  static float QuintEaseInOut(float t, float b, float c, float d);
  static float QuintEaseOutIn(float t, float b, float c, float d);

  static float ElasticEaseOut(float t, float b, float c, float d);
  static float ElasticEaseIn(float t, float b, float c, float d);
  static float ElasticEaseInOut(float t, float b, float c, float d);
  static float ElasticEaseOutIn(float t, float b, float c, float d);

  static float BounceEaseOut(float t, float b, float c, float d);
  static float BounceEaseIn(float t, float b, float c, float d);
  static float BounceEaseInOut(float t, float b, float c, float d);
  static float BounceEaseOutIn(float t, float b, float c, float d);

  static float BackEaseOut(float t, float b, float c, float d);
  static float BackEaseIn(float t, float b, float c, float d);
  static float BackEaseInOut(float t, float b, float c, float d);
  static float BackEaseOutIn(float t, float b, float c, float d);

  // The cubic ease-in-out over [0, 1] with t clamped, as the fades and dashes use it.
  static float CubicInOut01(float t);

  // Every curve by its name ("BackEaseOut"); null for an unknown name. Content names eases this way.
  static Fn ByName(std::string_view name);

  struct Named {
    std::string_view name;
    Fn fn;
  };
  static const Named* All(int& count);
};

}  // namespace eng
