#include "core/editor/GbkMirror.hpp"

#include <gtest/gtest.h>

#include <random>

#include "core/editor/GbkUtf16.hpp"

namespace pelora {
namespace {

// Characters of every width: ASCII, two bytes, a break, four bytes in one
// and in two units, an escape.
const std::u16string kPieces[] = {u"a", u"春", u"\u2029", u"\u0080", u"\U00020000", u"\uF781", u"Z"};

bool splitsAPair(const std::u16string& doc, std::size_t unit) {
    return unit > 0 && unit < doc.size() && doc[unit] >= 0xDC00 && doc[unit] <= 0xDFFF;
}

void expectMirrors(GbkMirror& mirror, const std::u16string& doc) {
    ASSERT_EQ(mirror.text(0, mirror.size()), utf16ToGbk(doc));
    ASSERT_EQ(mirror.unitCount(), static_cast<int>(doc.size()));
    for (std::size_t u = 0; u <= doc.size(); ++u) {
        if (splitsAPair(doc, u)) {
            continue;
        }
        const int byte = static_cast<int>(utf16ToGbk(doc.substr(0, u)).size());
        ASSERT_EQ(mirror.byteOfUnit(static_cast<int>(u)), byte) << u;
        ASSERT_EQ(mirror.unitOfByte(byte), static_cast<int>(u)) << u;
    }
}

TEST(GbkMirror, mapsUnitsAndBytesAfterRandomEdits) {
    std::mt19937 rng(11);
    std::u16string doc;
    GbkMirror mirror;
    mirror.assign(doc);
    for (int round = 0; round < 400; ++round) {
        std::size_t at = rng() % (doc.size() + 1);
        while (splitsAPair(doc, at)) {
            --at;
        }
        std::size_t end = at + rng() % 4;
        end = std::min(end, doc.size());
        while (splitsAPair(doc, end)) {
            ++end;
        }
        std::u16string added;
        for (unsigned k = rng() % 4; k > 0; --k) {
            added += kPieces[rng() % std::size(kPieces)];
        }
        doc.replace(at, end - at, added);
        mirror.replace(static_cast<int>(at), static_cast<int>(end - at), added);
        // Lookups in between move the remembered places about.
        mirror.byteOfUnit(static_cast<int>(rng() % (doc.size() + 1)));
        ASSERT_NO_FATAL_FAILURE(expectMirrors(mirror, doc)) << round;
    }
}

TEST(GbkMirror, positionInsideACharacterMapsToItsStart) {
    GbkMirror mirror;
    mirror.assign(u"a\U00020000b");
    EXPECT_EQ(mirror.byteOfUnit(2), 1);
    EXPECT_EQ(mirror.unitOfByte(3), 1);
    EXPECT_EQ(mirror.byteOfUnit(3), 5);
}

TEST(GbkMirror, viewAndTextAfterEditsNearTheGap) {
    GbkMirror mirror;
    mirror.assign(u"春天来了");
    mirror.replace(1, 1, u"x");
    EXPECT_EQ(std::string(mirror.view(0, mirror.size())), utf16ToGbk(u"春x来了"));
    EXPECT_EQ(mirror.text(2, 3), "x");
    EXPECT_EQ(mirror.at(2), 'x');
}

} // namespace
} // namespace pelora
