// screen_fit_test.cpp: the camera's field of view around the cube and the scale of a menu box.
#include <gtest/gtest.h>

#include <cmath>

#include "game/screen_fit.h"

namespace {

float CircleRadiusPixels(float verticalFov, float ballDegrees, float screenHeight)
{
    return std::tan(glm::radians(ballDegrees)) / std::tan(glm::radians(verticalFov) * 0.5f) * screenHeight * 0.5f;
}

TEST(ScreenFit, FieldOfViewWidensAcrossOnlyWhenTooNarrow)
{
    EXPECT_FLOAT_EQ(screen_fit::VerticalFovShowingAcross(30, 16.0f / 9.0f, 36), 30);
    const float v = screen_fit::VerticalFovShowingAcross(30, 0.5f, 36);
    EXPECT_NEAR(2 * glm::degrees(std::atan(std::tan(glm::radians(v) * 0.5f) * 0.5f)), 36.0f, 1e-3f);
}

// The cube's circle stops the gap short of the nearest rectangle; a rectangle that is already far enough
// away, or one over the centre (which nothing can clear), leaves the view as it is.
TEST(ScreenFit, FieldOfViewWidensUntilTheCubeClearsTheNearestRectangle)
{
    const host::Vec2 screen(1000, 1000);
    const float ball = 10;  // seen at 30 degrees, a circle of 329 pixels
    struct Case {
        const char* name;
        std::vector<host::Rect> rects;
        float expectedRadius;  // pixels; 0: the view stays at 30 degrees
    };
    for (const Case& c : {Case{"a band below", {{0, 0, 1000, 200}, {0, 900, 200, 100}}, 300 - 8},
                          Case{"a corner", {{700, 700, 300, 300}}, std::sqrt(2.0f) * 200 - 8},
                          Case{"far away", {{0, 0, 1000, 10}}, 0}, Case{"over the centre", {{400, 400, 200, 200}}, 0}}) {
        SCOPED_TRACE(c.name);
        const float v = screen_fit::VerticalFovClearOf(30, screen, ball, c.rects, 8);
        if (c.expectedRadius == 0) {
            EXPECT_FLOAT_EQ(v, 30);
        } else {
            EXPECT_GT(v, 30);
            EXPECT_NEAR(CircleRadiusPixels(v, ball, screen.y), c.expectedRadius, 0.05f);
        }
    }
}

TEST(ScreenFit, BoxShrinksToTheLargestScaleThatClearsScreenAndRectangles)
{
    const host::Vec2 screen(1000, 1000);
    struct Case {
        const char* name;
        host::Vec2 offset;
        std::vector<host::Rect> rects;
        float largest;  // the largest scale that fits
    };
    // A 100-unit box: at scale s its half size is 50 s pixels.
    for (const Case& c : {Case{"a band below", {0, 0}, {{0, 0, 1000, 300}}, (500 - 300 - 10) / 50.0f},
                          Case{"the screen's edge", {0, 0}, {}, (500 - 10) / 50.0f},
                          Case{"a box lifted by 20 units", {0, 20}, {{0, 0, 1000, 300}}, (500 - 300 - 10) / 30.0f},
                          Case{"fits as it is", {0, 0}, {{0, 0, 1000, 100}}, 5.0f}}) {
        SCOPED_TRACE(c.name);
        const float s = screen_fit::ScaleClearOf(5.0f, screen, c.offset, {100, 100}, c.rects, 10);
        const float largest = std::min(c.largest, 5.0f);
        EXPECT_LE(s, largest + 1e-4f);
        EXPECT_GE(s, largest * 0.98f);
        const host::Rect box = screen_fit::BoxAtScale(screen, c.offset, {100, 100}, s);
        for (const host::Rect& r : c.rects) EXPECT_FALSE(screen_fit::Overlap(box, r, 10));
    }
}

}  // namespace
