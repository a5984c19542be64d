/*
 * Checks DocumentFormat's pure helpers: whether a path or a SaveType is saved as rich text, the
 * default extension for each save type, the base name proposed in the save dialog, the extensions
 * accepted on the command line, and the dialogs' filter strings. Saving compares extensions
 * case-sensitively while the command line compares them in lower case, so a path like b.RTF is
 * saved as plain text yet still accepted on the command line.
 */
#include "core/document/DocumentFormat.hpp"

#include <gtest/gtest.h>

namespace pelora {
namespace {

// One parameter row: name becomes the test-name suffix, path is the input, and rich is the
// expected answer.
struct SaveCase {
    const char* name;
    const char* path;
    bool rich;
};

class SaveFormatByName : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveFormatByName, onlyTheExactLowerCaseExtensionsKeepRichText) {
    EXPECT_EQ(DocumentFormat::savesAsRichText(GetParam().path), GetParam().rich);
}

// Only the text after the last dot of the final path part counts: b.rtf.txt is plain, a dot inside
// a folder name gives no extension, and a file named just .rtf still counts as rtf.
INSTANTIATE_TEST_SUITE_P(
    Extensions, SaveFormatByName,
    ::testing::Values(SaveCase{"plw", "/文章/春天.plw", true}, SaveCase{"doc", "/a/b.doc", true},
                      SaveCase{"rtf", "/a/b.rtf", true}, SaveCase{"upperRtfIsPlain", "/a/b.RTF", false},
                      SaveCase{"mixedCasePlwIsPlain", "/a/b.Plw", false}, SaveCase{"txt", "/a/b.txt", false},
                      SaveCase{"none", "/a/b", false}, SaveCase{"dotInFolderOnly", "/a.rtf/b", false},
                      SaveCase{"lastDotCounts", "/a/b.rtf.txt", false},
                      SaveCase{"hiddenRtf", "/a/.rtf", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DocumentFormat, saveTypesDecideTheFormatAndDefaultExtension) {
    struct Row {
        SaveType type;
        bool rich;
        const char* ext;
    };
    // AllFiles writes plain text and proposes no extension.
    for (const Row& r : {Row{SaveType::PeloraDocument, true, "plw"}, Row{SaveType::WordDocument, true, "doc"},
                         Row{SaveType::RtfFile, true, "rtf"}, Row{SaveType::TextFile, false, "txt"},
                         Row{SaveType::AllFiles, false, ""}}) {
        EXPECT_EQ(DocumentFormat::savesAsRichText(r.type), r.rich) << r.ext;
        EXPECT_EQ(DocumentFormat::defaultExtension(r.type), r.ext);
    }
}

TEST(DocumentFormat, baseNameDropsFolderAndEverythingFromTheFirstDot) {
    // The base name is cut at the first dot, not the last, so a draft suffix like .草稿 is dropped
    // as well.
    EXPECT_EQ(DocumentFormat::baseNameOf("/文章/春天.草稿.plw"), "春天");
    EXPECT_EQ(DocumentFormat::baseNameOf("未命名"), "未命名");
    EXPECT_EQ(DocumentFormat::baseNameOf("未命名2"), "未命名2");
    // A name that starts with a dot leaves an empty base name.
    EXPECT_EQ(DocumentFormat::baseNameOf("/a/.plw"), "");
    EXPECT_EQ(DocumentFormat::baseNameOf("/a.b/c"), "c");
}

TEST(DocumentFormat, commandLineExtensionsCompareInLowerCase) {
    EXPECT_TRUE(DocumentFormat::acceptedOnCommandLine("/a/b.PLW"));
    EXPECT_TRUE(DocumentFormat::acceptedOnCommandLine("b.Rtf"));
    EXPECT_TRUE(DocumentFormat::acceptedOnCommandLine("b.txt"));
    // .doc can be saved but is not accepted as a command-line argument.
    EXPECT_FALSE(DocumentFormat::acceptedOnCommandLine("b.doc"));
    EXPECT_FALSE(DocumentFormat::acceptedOnCommandLine("b"));
    EXPECT_FALSE(DocumentFormat::acceptedOnCommandLine(""));
}

TEST(DocumentFormat, typeListsAreTheDialogsOwn) {
    EXPECT_TRUE(DocumentFormat::kSaveTypes.starts_with("佩罗拉文档(*.plw)|*.plw|Word 文档 (*.doc)|"));
    // Open lists, among all it reads, every type Save writes.
    const std::string_view open = DocumentFormat::kOpenTypes;
    // The field between the first and second | is taken as the open dialog's list of supported
    // patterns.
    const std::size_t first = open.find('|') + 1;
    // Wrapping the list in ; lets each pattern match only whole, so *.doc is not found inside
    // *.docx.
    const std::string supported = ";" + std::string(open.substr(first, open.find('|', first) - first)) + ";";
    for (const char* pattern : {"*.plw", "*.doc", "*.docx", "*.odt", "*.rtf", "*.txt"}) {
        EXPECT_NE(supported.find(";" + std::string(pattern) + ";"), std::string::npos) << pattern;
    }
}

} // namespace
} // namespace pelora
