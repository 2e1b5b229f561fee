#include "DrawExtensions.h"

#include <gtest/gtest.h>

TEST(ColorWithHtml, Basic) { EXPECT_EQ(colorWithHtml("40B7DF"), QColor(64, 183, 223)); }
