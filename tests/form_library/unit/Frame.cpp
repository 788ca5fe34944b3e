// SPDX-License-Identifier: MIT
// Where a window's whole frame goes on the screen: centred, or kept on the screen's free
// area along a side where it is too large for it.
#include "vcl/Frame.h"

#include <gtest/gtest.h>

namespace {

struct FrameCase {
    const char* what;
    QSize frame;
    QRect whole, free;
    QPoint topLeft;
};

const FrameCase kFrameCases[] = {
    {"centred on a screen without panels", {710, 545}, {0, 0, 1024, 768}, {0, 0, 1024, 768}, {157, 111}},
    {"centred on the whole screen, not on the free area beside a panel", {710, 545}, {0, 0, 1024, 768},
        {48, 0, 976, 740}, {157, 111}},
    {"centred on a second screen right of the first", {324, 380}, {1024, 0, 1280, 1024}, {1024, 0, 1280, 1024},
        {1502, 322}},
    {"exactly as wide as the free area: centred still", {976, 545}, {0, 0, 1024, 768}, {48, 0, 976, 740}, {24, 111}},
    {"wider than the free area right of a panel: at its left edge", {1420, 545}, {0, 0, 1024, 768}, {48, 0, 976, 740},
        {48, 111}},
    {"taller than the free area below a top panel: at its top", {710, 1090}, {0, 0, 1024, 768}, {0, 28, 1024, 740},
        {157, 28}},
    {"larger both ways: at the free area's top-left corner", {1420, 1090}, {0, 0, 1024, 768}, {48, 28, 976, 740},
        {48, 28}},
};

TEST(Frame, CentredOrKeptOnTheFreeArea)
{
    for (const FrameCase& c : kFrameCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(vcl::FrameTopLeft(c.frame, c.whole, c.free), c.topLeft);
    }
}

} // namespace
