// The RTF reader's keyword table, row by row: every word the table names
// is reachable by the lexer and does what its row says, read through the
// public reader. A row added to the table without a case here fails
// `everyPropertyAndActionWordHasACase`.
#include <gtest/gtest.h>

#include <set>

#include "core/document/RtfParser.hpp"
#include "core/document/RtfReader.hpp"

namespace pelora {
namespace {

using rtf::keywordTable;

// A compact picture of a document: paragraphs joined by "|", each with
// "center:", "right:" and "• " (bullet) in front, and the runs whose format
// is not the plain one marked as "[b,i,u,s,16pt,Font,#rrggbb:text]".
std::string describe(const RichDocument& doc) {
    std::string out;
    for (const RichParagraph& p : doc.paragraphs) {
        // The separator goes before every paragraph but the first, found by comparing addresses.
        if (&p != &doc.paragraphs.front()) {
            out += '|';
        }
        out += p.alignment == RichAlignment::Center  ? "center:"
               : p.alignment == RichAlignment::Right ? "right:"
                                                     : "";
        out += p.bullet ? "• " : "";
        for (const RichRun& run : p.runs) {
            const RichCharFormat& f = run.format;
            std::string attrs;
            auto add = [&attrs](const std::string& a) { attrs += (attrs.empty() ? "" : ",") + a; };
            if (f.bold) {
                add("b");
            }
            if (f.italic) {
                add("i");
            }
            if (f.underline) {
                add("u");
            }
            if (f.strikeout) {
                add("s");
            }
            // A size of 12 points counts as plain and is left out, and any other size is shown.
            if (f.points != 12) {
                add(std::to_string(f.points) + "pt");
            }
            if (!f.fontName.empty()) {
                add(f.fontName);
            }
            // The colour is optional, and only a set colour is shown, as lowercase hex of its
            // three channels.
            if (f.color) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "#%02x%02x%02x", f.color->red, f.color->green, f.color->blue);
                add(hex);
            }
            // A run with no attributes is written bare, so mixed text reads like "a[b:b]c".
            out += attrs.empty() ? run.text : "[" + attrs + ":" + run.text + "]";
        }
    }
    return out;
}

std::string read(const std::string& body) {
    // Cases give only what follows "{\rtf1", and the closing brace is added here.
    return describe(RtfReader::read("{\\rtf1" + body + "}"));
}

// Font 0 is Arial and font 1 SimSun. The colour table has an empty entry 0, then red at index 1.
const std::string kFonts = "{\\fonttbl{\\f0 Arial;}{\\f1 SimSun;}}";
const std::string kColors = "{\\colortbl;\\red255\\green0\\blue0;}";

TEST(RtfKeywordTable, everyWordCanBeReadByTheLexer) {
    for (const auto& [name, keyword] : keywordTable()) {
        SCOPED_TRACE(std::string(name));
        // A name must be 1 to kMaxWordLength lowercase ASCII letters, because a row of any other
        // shape could never match a word read from input.
        EXPECT_FALSE(name.empty());
        EXPECT_LE(name.size(), rtf::kMaxWordLength);
        EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string_view::npos);
    }
}

// After "\*" a word the reader does not know as a destination drops its
// group; a known one reads as without the star.
TEST(RtfKeywordTable, theStarDropsEveryGroupButTheKnownDestinations) {
    for (const auto& [name, keyword] : keywordTable()) {
        SCOPED_TRACE(std::string(name));
        const std::string word(name);
        // The starred group sits between a and c, so a dropped group leaves exactly "ac".
        const std::string starred = read(" a{\\*\\" + word + " b}c\\par");
        // A Known row must read the same with or without the star.
        if (keyword.afterStar == rtf::AfterStar::Known) {
            EXPECT_EQ(starred, read(" a{\\" + word + " b}c\\par"));
        } else {
            EXPECT_EQ(starred, "ac");
        }
    }
}

TEST(RtfKeywordTable, literalsGoIntoTheTextOnly) {
    for (const auto& [name, keyword] : keywordTable()) {
        if (const auto* literal = std::get_if<rtf::Literal>(&keyword.effect)) {
            SCOPED_TRACE(std::string(name));
            const std::string word(name);
            // A literal adds its text in body text, but adds nothing inside the info group or the
            // colour table.
            EXPECT_EQ(read(" a\\" + word + " b\\par"), std::string("a").append(literal->utf8).append("b"));
            EXPECT_EQ(read(" a{\\info\\" + word + "}b{\\colortbl\\" + word + ";}\\par"), "ab");
        }
    }
}

TEST(RtfKeywordTable, skippedDestinationsDropTheirGroupWithNestedGroups) {
    for (const auto& [name, keyword] : keywordTable()) {
        const auto* destination = std::get_if<rtf::Destination>(&keyword.effect);
        if (destination != nullptr && destination->dest == rtf::Dest::Skip) {
            SCOPED_TRACE(std::string(name));
            // Neither the nested group nor the \par inside the skipped group may end the skip or
            // add a paragraph.
            EXPECT_EQ(read(" a{\\" + std::string(name) + " b{\\b c}\\par d}e\\par"), "ae");
        }
    }
}

TEST(RtfKeywordTable, wordsWithoutEffectChangeNothing) {
    for (const auto& [name, keyword] : keywordTable()) {
        if (std::holds_alternative<rtf::NoEffect>(keyword.effect)) {
            SCOPED_TRACE(std::string(name));
            // The 1 is appended so words that take a number are also exercised. Bold must carry
            // across the word and keep a and b in one run.
            EXPECT_EQ(read("\\b a\\" + std::string(name) + "1 b\\par"), "[b:ab]");
        }
    }
}

// Every underline style reads as underline and ends with its "0" form.
TEST(RtfKeywordTable, everyUnderlineStyleUnderlines) {
    for (const auto& [name, keyword] : keywordTable()) {
        // ulnone switches underline off, so it is excluded here and has a case of its own.
        if (name.starts_with("ul") && name != "ulnone") {
            SCOPED_TRACE(std::string(name));
            const std::string word(name);
            // The style's 0 form must switch underline off again, leaving c plain.
            EXPECT_EQ(read(" a\\" + word + " b\\" + word + "0 c\\par"), "a[u:b]c");
        }
    }
}

struct WordCase {
    const char* word; // the keyword the case is about
    const char* name;
    std::string body; // after "{\rtf1"
    std::string expected;
};

// Prints only the case name, so a failure message does not dump the whole body.
void PrintTo(const WordCase& c, std::ostream* os) {
    *os << c.name;
}

class RtfWord : public ::testing::TestWithParam<WordCase> {};

TEST_P(RtfWord, doesWhatItsRowSays) {
    EXPECT_EQ(read(GetParam().body), GetParam().expected);
}

// A function-local static builds the cases on first use, after kFonts and kColors exist, and both
// the instantiation and the coverage check walk this same list.
const std::vector<WordCase>& wordCases() {
    static const std::vector<WordCase> cases = {
        // The document.
        {"ansicpg", "ansicpg", "\\ansicpg1251 \\'c0\\par", "А"},
        {"mac", "mac", "\\mac \\'8a\\par", "ä"},
        {"pc", "pc", "\\pc \\'82\\par", "é"},
        {"pca", "pca", "\\pca \\'9b\\par", "ø"},
        {"deff", "deff", "\\deff1" + kFonts + "t\\par", "[SimSun:t]"},
        // Tables.
        {"fonttbl", "fonttbl", kFonts + "\\f1 t\\par", "[SimSun:t]"},
        {"f", "fontNamedAgainKeepsItsName", "{\\fonttbl{\\f0 Arial;}{\\f0;}}\\f0 t\\par", "[Arial:t]"},
        {"fcharset", "fcharset", "{\\fonttbl{\\f0\\fcharset136 MingLiU;}}\\f0 \\'a4\\'a4\\par",
         "[MingLiU:中]"},
        {"cpg", "cpg", "{\\fonttbl{\\f0\\cpg936 X;}}\\f0 \\'d6\\'d0\\par", "[X:中]"},
        {"colortbl", "colortbl", kColors + "\\cf1 t\\par", "[#ff0000:t]"},
        {"red", "red", "{\\colortbl;\\red1;}\\cf1 t\\par", "[#010000:t]"},
        {"green", "green", "{\\colortbl;\\green300;}\\cf1 t\\par", "[#00ff00:t]"},
        {"blue", "blue", "{\\colortbl;\\blue3;}\\cf1 t\\par", "[#000003:t]"},
        {"stylesheet", "stylesheet", "{\\stylesheet{\\s1\\b Strong;}}\\s1 t\\par", "[b:t]"},
        // Character properties.
        {"plain", "plain", "\\deff0" + kFonts + "\\f1\\b\\i a\\plain b\\par", "[b,i,SimSun:a][Arial:b]"},
        {"f", "f", kFonts + "\\f1 a\\f0 b\\par", "[SimSun:a][Arial:b]"},
        {"fs", "fs", "\\fs32 a\\fs b\\fs0 c\\par", "[16pt:abc]"},
        {"cf", "cf", kColors + "\\cf1 a\\cf0 b\\cf-1 c\\par", "[#ff0000:a]bc"},
        {"b", "b", " a\\b b\\b0 c\\par", "a[b:b]c"},
        {"i", "i", " a\\i b\\i0 c\\par", "a[i:b]c"},
        {"ul", "ul", " a\\ul b\\ul0 c\\par", "a[u:b]c"},
        {"ulnone", "ulnone", "\\ul a\\ulnone b\\par", "[u:a]b"},
        {"strike", "strike", " a\\strike b\\strike0 c\\par", "a[s:b]c"},
        {"striked", "striked", " a\\striked1 b\\striked0 c\\par", "a[s:b]c"},
        {"cs", "cs", "{\\stylesheet{\\*\\cs10\\i Emphasis;}}a\\cs10 b\\par", "a[i:b]"},
        {"dbch", "dbch", "\\dbch\\ab a\\u20013?\\par", "[b:a中]"},
        {"ab", "abLeavesOtherText", "\\dbch\\ab a\\par", "a"},
        {"ai", "ai", "\\dbch\\ai \\u20013?\\par", "[i:中]"},
        {"af", "af", kFonts + "\\f0\\dbch\\af1 a\\par \\u20013?\\par", "[Arial:a]|[SimSun:中]"},
        {"afs", "afs", "\\dbch\\afs40 \\u20013?\\afs0 \\u25991?\\par", "[20pt:中文]"},
        {"loch", "loch", "\\dbch\\loch\\ab \\u20013?\\par", "中"},
        {"hich", "hich", "\\dbch\\hich\\ab \\u20013?\\par", "中"},
        {"rtlch", "rtlch", "\\dbch\\rtlch\\ai \\u20013?\\par", "中"},
        {"ltrch", "ltrch", "\\dbch\\ltrch\\ab \\u20013?\\par", "中"},
        {"u", "u", "\\u20013?\\u-3913?\\u\\par", "中\xEF\x82\xB7"},
        {"uc", "uc", "\\uc2\\u20013 xyz\\uc99\\u25991 abcdefghijklmnopqrstuvwxyz\\par", "中z文qrstuvwxyz"},
        // Paragraph properties.
        {"pard", "pard", "\\qc a\\par\\pard b\\par", "center:a|b"},
        {"s", "s", "{\\stylesheet{\\s1\\qc\\b Title;}}\\s1 t\\par", "center:[b:t]"},
        {"ql", "ql", "\\qc\\ql t\\par", "t"},
        {"qj", "qj", "\\qr\\qj t\\par", "t"},
        {"qd", "qd", "\\qr\\qd t\\par", "t"},
        {"qr", "qr", "\\qr t\\par", "right:t"},
        {"qc", "qc", "\\qc t\\par", "center:t"},
        {"ls", "ls", "\\ls1 a\\par\\ls0 b\\par", "• a|b"},
        {"pn", "pn", "{\\*\\pn\\pnlvlbody}t\\par", "• t"},
        {"pnlvlblt", "pnlvlblt", "\\pnlvlblt t\\par", "• t"},
        {"pnlvlbody", "pnlvlbody", "\\pnlvlblt\\pnlvlbody t\\par", "t"},
        {"pnlvlcont", "pnlvlcont", "\\pnlvlblt\\pnlvlcont t\\par", "t"},
        {"pntext", "pntext", "{\\pntext 1)\\tab}t\\par", "1) t"},
        {"listtext", "listtext", "{\\listtext\\'95\\tab}t\\par", "• t"},
        {"listtext", "listTextInsideALabelIsDropped", "{\\listtext 1.{\\listtext 2.}\\tab}t\\par", "1. t"},
        // Breaks.
        {"par", "par", " a\\par b\\par", "a|b"},
        {"line", "line", " a\\line b\\par", "a|b"},
        {"sect", "sect", " a\\sect b\\par", "a|b"},
        {"page", "page", " a\\page b\\par", "a|b"},
        {"row", "row", " a\\cell b\\cell\\row c\\par", "a\tb|c"},
        {"nestrow", "nestrow", " a\\nestcell b\\nestcell\\nestrow c\\par", "a\tb|c"},
        {"cell", "cell", " a\\cell\\cell b\\par", "a\t\tb"},
        {"nestcell", "nestcell", " a\\nestcell b\\par", "a\tb"},
    };
    return cases;
}

// Test names come from each case's name field.
INSTANTIATE_TEST_SUITE_P(Table, RtfWord, ::testing::ValuesIn(wordCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RtfKeywordTable, everyPropertyAndActionWordHasACase) {
    std::set<std::string> covered;
    for (const WordCase& c : wordCases()) {
        covered.insert(c.word);
        // Also catches a case whose word has no row in the table.
        EXPECT_TRUE(keywordTable().count(c.word)) << c.word << " is not in the table";
    }
    for (const auto& [name, keyword] : keywordTable()) {
        const auto* destination = std::get_if<rtf::Destination>(&keyword.effect);
        // A row needs no case of its own when one of the loops above already covers it: literals,
        // words without effect, skipped destinations and the underline styles other than ulnone.
        const bool generic = std::holds_alternative<rtf::Literal>(keyword.effect) ||
                             std::holds_alternative<rtf::NoEffect>(keyword.effect) ||
                             (destination != nullptr && destination->dest == rtf::Dest::Skip) ||
                             (name.starts_with("ul") && name != "ulnone");
        EXPECT_TRUE(generic || covered.count(std::string(name))) << name << " has no case";
    }
}

} // namespace
} // namespace pelora
