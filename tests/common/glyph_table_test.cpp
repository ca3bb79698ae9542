// The glyph table: every glyph has one entry, and the image list's slots find the window's two.
#include "ui/common/glyph.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace tintlore {
namespace {

TEST(GlyphTable, EveryGlyphHasOneEntryAndOneFile) {
    std::set<Glyph> glyphs;
    std::set<std::string_view> files;
    for (const GlyphFile& entry : Glyphs) {
        EXPECT_NE(entry.glyph, Glyph::None);
        EXPECT_TRUE(glyphs.insert(entry.glyph).second) << entry.file;
        EXPECT_TRUE(files.insert(entry.file).second) << entry.file;
        EXPECT_EQ(Glyphs[GlyphSlot(entry.glyph)].file, entry.file);
    }
    // Glyph::None is the first enumerator, Glyph::Go16 the last.
    EXPECT_EQ(glyphs.size(), static_cast<std::size_t>(Glyph::Go16));
    EXPECT_EQ(GlyphSlot(Glyph::None), Glyphs.size());
}

TEST(GlyphTable, TheImageListShowsTheLicenceAndGoPictures) {
    struct Case {
        int index;
        Glyph glyph;
    };
    for (const Case c : {Case{56, Glyph::Eula}, Case{66, Glyph::Go16}, Case{0, Glyph::None},
                         Case{55, Glyph::None}, Case{67, Glyph::None}, Case{-1, Glyph::None}})
        EXPECT_EQ(GlyphAtImageIndex(c.index), c.glyph) << c.index;
    EXPECT_EQ(EulaImageIndex, 56);
    EXPECT_EQ(GoImageIndex, 66);
}

} // namespace
} // namespace tintlore
