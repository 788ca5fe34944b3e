// SPDX-License-Identifier: MIT
// The game's rules in whole numbers: steering and the walls, the Scout's bounce, touching
// and scoring, the limits, the start of a game, the Options dialog's steps and the two
// field sizes. The windows read their controls, ask these functions, and write back.
#pragma once

#include <cstdint>

namespace rules {

// A place counted from the top-left corner of the field's inside, and a size; pixels.
struct Place {
    std::int32_t left, top;
};
struct Size {
    std::int32_t width, height;
};

// Directions run up, down, left, right, not clockwise.
inline constexpr std::int32_t kUp = 0;
inline constexpr std::int32_t kDown = 1;
inline constexpr std::int32_t kLeft = 2;
inline constexpr std::int32_t kRight = 3;

// A player's ball is 32 pixels across, the Scout 16.
inline constexpr std::int32_t kBallSize = 32;
inline constexpr std::int32_t kScoutSize = 16;

// The field's sunken border; places count from inside it, the walls from outside it.
inline constexpr std::int32_t kFieldBorder = 2;

// One step in the player's direction, taken in full: nothing keeps a ball in the field.
constexpr Place Step(Place at, std::int32_t dir, std::int32_t step)
{
    switch (dir) {
    case kUp: return {at.left, at.top - step};
    case kDown: return {at.left, at.top + step};
    case kLeft: return {at.left - step, at.top};
    case kRight: return {at.left + step, at.top};
    }
    return at;
}

// A ball has reached the left or top wall when it is less than 3 pixels from it...
inline constexpr std::int32_t kNearWallMargin = 3;
// ...and the right or bottom wall when its far edge is 5 pixels short of the field's outer size.
inline constexpr std::int32_t kFarWallMargin = 5;

// Each wall that the ball has reached points it away, whatever way it was going; the
// last test wins, so a ball in a corner leaves vertically. A ball beyond a wall comes
// back one step per tick, vertically first.
constexpr std::int32_t TurnAtWalls(Place at, Size ball, Size field, std::int32_t dir)
{
    if (at.left < kNearWallMargin)
        dir = kRight;
    if (at.left + ball.width >= field.width - kFarWallMargin)
        dir = kLeft;
    if (at.top < kNearWallMargin)
        dir = kDown;
    if (at.top + ball.height >= field.height - kFarWallMargin)
        dir = kUp;
    return dir;
}

// One axis of the Scout's bounce. It looks one step ahead and turns a step early, so it
// never reaches the field's edge. A Scout that already lies beyond the far edge (the
// field was made smaller under it) heads back in at its own speed instead of rocking
// out there for good.
constexpr std::int32_t Bounce(std::int32_t place, std::int32_t size, std::int32_t step, std::int32_t fieldSize)
{
    if (place + size >= fieldSize)
        return step < 0 ? step : -step;
    if (place + step <= 0 || place + size + step >= fieldSize)
        return -step;
    return step;
}

// The centres lie half a ball in from the top-left corner: fixed numbers, not the images'.
inline constexpr std::int64_t kBallCentre = kBallSize / 2;
inline constexpr std::int64_t kScoutCentre = kScoutSize / 2;
// Touching is centres no farther apart than the two radii added (24), compared squared.
inline constexpr std::int64_t kTouchSquared = (kBallCentre + kScoutCentre) * (kBallCentre + kScoutCentre);

// The squares are summed wide: a ball steered far beyond a wall must not wrap round into a touch.
constexpr bool Touches(Place ball, Place scout)
{
    const std::int64_t dx = std::int64_t(ball.left) + kBallCentre - (std::int64_t(scout.left) + kScoutCentre);
    const std::int64_t dy = std::int64_t(ball.top) + kBallCentre - (std::int64_t(scout.top) + kScoutCentre);
    return dx * dx + dy * dy <= kTouchSquared;
}

// Every Scout tick of touching is worth a point; there is no once-per-touch rule.
constexpr std::int32_t WithPoint(std::int32_t score) { return score + 1; }

// A match ends when a score reaches exactly the limit in force; scores grow a point at a
// time and are tested after every point, so none ever passes the limit.
constexpr bool ReachedLimit(std::int32_t score, bool limit100, bool limit500, bool limit1000)
{
    return (limit100 && score == 100) || (limit500 && score == 500) || (limit1000 && score == 1000);
}

// The players start this far above the field's bottom edge, in their own columns; the
// Scout starts near the top left, wherever the field ends.
inline constexpr std::int32_t kStartRowAboveBottom = 69;
struct StartPlaces {
    Place player1, player2, scout;
};
constexpr StartPlaces StartPlacesFor(std::int32_t fieldHeight)
{
    const std::int32_t row = fieldHeight - kStartRowAboveBottom;
    return {{16, row}, {64, row}, {64, 16}};
}

// "Totally screwed" draws each of the Scout's steps anew, 3 to 22: always right and down.
inline constexpr std::int32_t kRedrawRange = 20;
constexpr std::int32_t RedrawnStep(std::int32_t draw) { return draw + 3; }

// The steps of the Options dialog's speed levels, listed from 1: a player's level n is a step
// of 2 to the power n, the Scout's five levels are steps of 2, 5, 10, 15 and 20.
inline constexpr std::int32_t kPlayerSteps[] = {2, 4, 8, 16};
inline constexpr std::int32_t kScoutSteps[] = {2, 5, 10, 15, 20};
// Everybody starts at speed level 2; the Scout goes back to it when "Totally screwed" ends,
// whatever its speed box shows.
inline constexpr std::int32_t kStartPlayerStep = kPlayerSteps[1];
inline constexpr std::int32_t kStartScoutStep = kScoutSteps[1];

// One of the field's two sizes, with the players' row after choosing it.
struct FieldSize {
    std::int32_t ballTop;
    Size field;
};
// The Options dialog's "Small" and "Large", in the order of its list. "Large" is the
// field as the game opens, but its row is not the start row (field height less 69): the
// game has always put the balls eight pixels higher there.
inline constexpr FieldSize kFieldSizes[] = {
    {208, {193, 277}},
    {408, {569, 485}},
};
inline constexpr const FieldSize& kLargeField = kFieldSizes[1];
// "Small"'s row is the start row of the small field.
static_assert(kFieldSizes[0].ballTop == StartPlacesFor(kFieldSizes[0].field.height).player1.top);

} // namespace rules
