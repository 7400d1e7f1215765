// The scenes of the game, by number. A World's frame returns the scene to
// show next, and the shell stores that result as its scene as is, so both
// spell the numbers through these.
#pragma once

namespace scenes {

constexpr int Title = 0;
constexpr int Play = 1;
constexpr int GameOver = 2;
constexpr int GameClear = 3;  // the credits

}  // namespace scenes
