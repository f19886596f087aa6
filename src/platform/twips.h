// Positions and sizes given in twips: 1440 twips are one logical inch, 96
// pixels at 100 % scale, so 15 twips make one pixel.
#pragma once

constexpr int twips(int t) { return t / 15; }
constexpr int toTwips(int px) { return px * 15; }
