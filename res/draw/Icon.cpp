// The program icon: a big blue ball striking a small white one, in the standard 16 colours.
#include <cmath>
#include <numbers>

#include "Pictures.h"

namespace draw {
namespace {

// Places in the standard 16-colour palette.
enum Colour : int {
  kBlack = 0,
  kNavy = 4,
  kSilver = 7,
  kRed = 9,
  kYellow = 11,
  kBlue = 12,
  kCyan = 14,
  kWhite = 15,
};

constexpr int kSize = 32;

struct Disc {
  double x;
  double y;
  double radius;
  bool Holds(int px, int py) const { return std::hypot(px - x, py - y) <= radius; }
  // Inside, but with a side neighbour outside: where the black outline goes.
  bool OnEdge(int px, int py) const {
    return Holds(px, py) && (!Holds(px - 1, py) || !Holds(px + 1, py) || !Holds(px, py - 1) || !Holds(px, py + 1));
  }
};

// Sized, with the strokes below, so that 586 of the 1024 pixels stay transparent.
constexpr Disc kBigBall{20.5, 10.5, 10.3};
constexpr Disc kSmallBall{9.5, 21.5, 5.4};

// Outline, then the body, then shading towards the lower right where the light from the upper left does not reach.
void Ball(IndexedCanvas& canvas, const Disc& ball, int body, int shade) {
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (!ball.Holds(x, y)) continue;
      if (ball.OnEdge(x, y)) {
        canvas.Set(x, y, kBlack);
      } else {
        const bool shaded = std::hypot(x - (ball.x - 2.0), y - (ball.y - 2.0)) > ball.radius - 0.5;
        canvas.Set(x, y, shaded ? shade : body);
      }
    }
  }
}

// A short arc of cyan inside the upper-left edge of the big ball, where the light catches it.
void Highlight(IndexedCanvas& canvas, const Disc& ball) {
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const double dx = x - ball.x;
      const double dy = ball.y - y;
      const double degrees = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
      if (std::abs(std::hypot(dx, dy) - ball.radius * 0.62) <= 0.5 && degrees >= 115.0 && degrees <= 160.0)
        canvas.Set(x, y, kCyan);
    }
  }
}

// Rays in eight directions from the point where the balls touch: yellow at the heart, red at the tips.
void StarBurst(IndexedCanvas& canvas, int cx, int cy) {
  constexpr int kDirections[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  for (const auto& d : kDirections)
    for (int step = 1; step <= 3; ++step) canvas.Set(cx + d[0] * step, cy + d[1] * step, step == 1 ? kYellow : kRed);
  canvas.Set(cx, cy, kYellow);
}

// Motion lines left behind by the white ball, running off the lower-left corner.
void Trail(IndexedCanvas& canvas) {
  constexpr int kStrokes[][3] = {{4, 23, 5}, {5, 26, 6}, {8, 28, 4}, {11, 29, 3}};  // start column, start row, length
  for (const auto& s : kStrokes)
    for (int step = 0; step < s[2]; ++step) canvas.Set(s[0] - step, s[1] + step, kBlack);
}

}  // namespace

NamedPicture DrawIcon() {
  IndexedCanvas canvas(kSize, kSize);
  Trail(canvas);
  Ball(canvas, kSmallBall, kWhite, kSilver);
  Ball(canvas, kBigBall, kBlue, kNavy);
  Highlight(canvas, kBigBall);
  StarBurst(canvas, 14, 17);
  return {"MAINICON", EncodeIconImage4(canvas)};
}

}  // namespace draw
