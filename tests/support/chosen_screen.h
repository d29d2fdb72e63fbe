// The screen a test program is built for: SCREEN_CONFIG names a screen file
// of tests/support (screen-1280x1024.json, the usual screen, or
// screen-1024x768.json, the smallest), which the offscreen platform shows.
// Included by a test program built once for each (screens_test in
// tests/CMakeLists.txt).
#pragma once

#include <cstdlib>
#include <string>

// Set before the application starts, as the platform reads it then.
inline const bool kScreenSet = [] {
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    if (!platform || std::string(platform) == "offscreen")
        setenv("QT_QPA_PLATFORM", "offscreen:configfile=" SOURCE_DIR "/tests/support/" SCREEN_CONFIG, 1);
    return true;
}();

inline const bool kUsualScreen = std::string(SCREEN_CONFIG) == "screen-1280x1024.json";
