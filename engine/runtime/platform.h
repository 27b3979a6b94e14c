#pragma once
// What the game asks of the device it runs on: whether it is an Android phone (some steps
// happen only there: the screen kept awake, a pause that stops game time), and the screen
// settings a script may request of the front end.

namespace sw {

#ifdef __ANDROID__
inline constexpr bool kOnAndroid = true;
#else
inline constexpr bool kOnAndroid = false;
#endif

enum class ScreenOrientation { Any, LandscapeLeft };

}  // namespace sw
