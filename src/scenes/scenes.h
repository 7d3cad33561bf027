// The app's scenes, registered by name with the running engine. The first name in
// kFirstScene is where the app starts unless the command line asks for another.
#pragma once

namespace scenes {

inline constexpr const char* kFirstScene = "Play";

// Registers every scene builder with the current engine (and any script commands the
// scenes provide).
void RegisterScenes();

}  // namespace scenes
