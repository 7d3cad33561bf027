// The app's scenes, registered by name with the running engine. kFirstScene is where the
// app starts unless the command line asks for another.
#pragma once

namespace scenes {

inline constexpr const char* kFirstScene = "Splash";

// Registers every scene builder with the current engine (and the script commands the scenes
// provide).
void RegisterScenes();

}  // namespace scenes
