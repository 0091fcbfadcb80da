// The shared solid brush cache: hits, eviction of the least used brush, system colours, palette changes,
// and an evicted brush that stays usable until the message posted at its retirement is handled.

#include "editors/container/clSolidBrushCache.h"
#include "tests/editors/EditorsFixture.h"
#include "tests/editors/MemoryDC.h"

#include "platform/gdi/SystemInfo.h"

namespace editorstest {
namespace {

using editors::TclSolidBrushCache;

class SolidBrushCacheTest : public EditorsTest {
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        cache = &editors::clSharedSolidBrushCache();
    }

    // Asks for every colour 0x010000 + i for i below count once more.
    void Ask(int count)
    {
        for (int i = 0; i < count; ++i)
            cache->GetBrush(0x010000 + i);
    }

    TclSolidBrushCache* cache = nullptr;
};

TEST_F(SolidBrushCacheTest, ASecondRequestHitsAndCounts)
{
    const win::HBRUSH brush = editors::clGetSolidBrush(gui::clRed);
    EXPECT_EQ(editors::clGetSolidBrush(static_cast<gui::TCanvas*>(nullptr), gui::clRed), brush);
    ASSERT_EQ(cache->Count(), 1);
    EXPECT_EQ(cache->UseCount(0), 1u);
    win::LOGBRUSH logBrush{};
    ASSERT_NE(win::GetObject(brush, sizeof logBrush, &logBrush), 0);
    EXPECT_EQ(logBrush.lbColor, win::RGB(255, 0, 0));
}

TEST_F(SolidBrushCacheTest, AFullCacheEvictsTheLeastUsedLowestColour)
{
    Ask(128);
    for (int i = 1; i < 128; ++i)
        cache->GetBrush(0x010000 + i);
    // 0x010000 alone was asked for once.
    cache->GetBrush(0x020000);
    ASSERT_EQ(cache->Count(), 128);
    for (int i = 1; i < cache->Count(); ++i)
        EXPECT_LT(std::uint32_t(cache->Color(i - 1)), std::uint32_t(cache->Color(i)));
    EXPECT_EQ(cache->Color(0), 0x010001);
    EXPECT_EQ(cache->Color(127), 0x020000);
}

TEST_F(SolidBrushCacheTest, SystemColoursAreTheSystemsBrushes)
{
    EXPECT_EQ(editors::clGetSolidBrush(gui::clBtnFace), win::GetSysColorBrush(15));
    EXPECT_EQ(cache->Count(), 0);
}

TEST_F(SolidBrushCacheTest, APaletteChangeEmptiesTheCache)
{
    editors::clGetSolidBrush(gui::clRed);
    const int index = 5;
    const win::COLORREF before = win::GetSysColor(index);
    const win::COLORREF changed = win::RGB(250, 250, 240);
    win::SetSysColors(1, &index, &changed);
    win::SetSysColors(1, &index, &before);
    EXPECT_EQ(cache->Count(), 0);
    editors::clGetSolidBrush(gui::clRed);
    EXPECT_EQ(cache->Count(), 1);
}

TEST_F(SolidBrushCacheTest, AnEvictedBrushPaintsUntilItsRetirementIsHandled)
{
    Ask(128);
    Ask(128);
    const gui::TColor colourA = 0x3060C0;
    const win::HBRUSH a = cache->GetBrush(colourA);
    // A, asked for once, is the least used when B comes.
    cache->GetBrush(0x204080);
    MemoryDC dc(4, 4);
    const win::RECT all{0, 0, 4, 4};
    EXPECT_NE(win::FillRect(dc.Handle(), &all, a), 0);
    EXPECT_EQ(dc.Pixel(1, 1), gui::ColorToRGB(colourA));
    driver.Pump();
    win::LOGBRUSH logBrush{};
    EXPECT_EQ(win::GetObject(a, sizeof logBrush, &logBrush), 0);
}

TEST_F(SolidBrushCacheTest, ReleasingDeletesTheRetiredToo)
{
    TclSolidBrushCache small(1);
    const win::HBRUSH first = small.GetBrush(gui::clRed);
    const win::HBRUSH second = small.GetBrush(gui::clBlue);
    small.ReleaseAll();
    win::LOGBRUSH logBrush{};
    EXPECT_EQ(win::GetObject(first, sizeof logBrush, &logBrush), 0);
    EXPECT_EQ(win::GetObject(second, sizeof logBrush, &logBrush), 0);
    EXPECT_EQ(small.Count(), 0);
}

}  // namespace
}  // namespace editorstest
