#include "core/colour_scan.h"

#include <gtest/gtest.h>

namespace tintlore {
namespace {

TEST(ColourScanTest, BinaryForm) {
    EXPECT_TRUE(IsBinaryForm("TPF0\x0bTForm1"));
    EXPECT_FALSE(IsBinaryForm("object Form1: TForm1"));
    EXPECT_FALSE(IsBinaryForm("TPF"));
}

} // namespace
} // namespace tintlore
