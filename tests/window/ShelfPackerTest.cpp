#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "app/draw/ShelfPacker.h"

namespace eggspin {
namespace {

bool Overlap(const ShelfPacker::Place& a, const ShelfPacker::Place& b) {
    return a.page == b.page && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(ShelfPacker, PlacesNeverOverlapAndPlacesGivenBackAreTakenAgain) {
    ShelfPacker packer(1024);
    std::mt19937 random(7);
    std::vector<ShelfPacker::Place> out;
    auto add = [&] {
        const int w = 1 + static_cast<int>(random() % 200), h = 1 + static_cast<int>(random() % 130);
        const ShelfPacker::Place p = packer.Add(w, h);
        ASSERT_GE(p.page, 0);
        ASSERT_GE(p.w, w);
        ASSERT_GE(p.h, h);
        ASSERT_TRUE(p.x >= 0 && p.y >= 0 && p.x + p.w <= 1024 && p.y + p.h <= 1024);
        for (const auto& q : out) ASSERT_FALSE(Overlap(p, q));
        out.push_back(p);
    };
    for (int i = 0; i < 400; ++i) add();
    const int filled = packer.PageCount();
    // Then pictures come and go as texts do: every place still apart from the others, and the
    // pages grow little, since places given back are taken again.
    for (int step = 0; step < 3000; ++step) {
        const size_t i = random() % out.size();
        packer.Remove(out[i]);
        out.erase(out.begin() + static_cast<long>(i));
        add();
        if (HasFatalFailure()) return;
    }
    EXPECT_LE(packer.PageCount(), filled * 3 / 2) << filled;

    ShelfPacker small(64);
    const auto a = small.Add(30, 20), b = small.Add(30, 20);
    EXPECT_EQ(a.page, 0);
    EXPECT_EQ(b.page, 0);
    small.Remove(a);
    const auto c = small.Add(25, 18);  // no wider, same row height: a's place again
    EXPECT_EQ(c.x, a.x);
    EXPECT_EQ(c.y, a.y);
    EXPECT_EQ(small.Add(64, 64).page, 1);   // no room left on the first page
    EXPECT_EQ(small.Add(65, 10).page, -1);  // wider than a page
}

}  // namespace
}  // namespace eggspin
