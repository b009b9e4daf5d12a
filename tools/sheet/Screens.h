// Screens: every form of the UI form table over a running world, as PNGs.
//
// Boots the shipped scene with a small saved game (a few characters, the
// first building finished, two hours away) once per language, English and
// Simplified Chinese, at 450 x 800 (or the size asked for), waits for play, and writes
// Screens_{lang}_World.png (play as it opens) and one
// Screens_{lang}_{Form}.png per form, each opened over the world with the
// parameter the game would give it and closed again; then a sheet of them
// all, Screens_{lang}.png. Main thread only.
#pragma once

#include <filesystem>
#include <string>

// The window the screens are shot in; a size other than 450 x 800 puts its
// suffix ("_750") after the language in the file names.
struct ScreenSize {
    int width = 450, height = 800;
    std::string suffix;
};

// Returns the number of problems (0: every screen written). onlyLanguage
// "en" or "zh" shoots that language alone.
int RenderScreens(const std::filesystem::path& assets, const std::filesystem::path& out,
                  const std::string& only, ScreenSize size = {}, const std::string& onlyLanguage = {});
