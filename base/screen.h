// The RIP screen that the converter draws on and that the flattener fits art to: 640 by 350
// pixels, its text in cells of the 8 by 8 font that the RIP header selects. Constants only, so
// that any part of the project can take it without the converter.
#pragma once

#include <cstdint>

namespace zux {

constexpr int32_t SCREEN_WIDTH = 640;  // pixels
constexpr int32_t SCREEN_HEIGHT = 350;
constexpr int32_t CELL_PIXELS = 8;  // a text cell's width and height

constexpr int32_t SCREEN_COLS = SCREEN_WIDTH / CELL_PIXELS;  // 80
// 44 rows, of which the last shows only its top 6 pixel rows.
constexpr int32_t SCREEN_ROWS = (SCREEN_HEIGHT + CELL_PIXELS - 1) / CELL_PIXELS;

}  // namespace zux
