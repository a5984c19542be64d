#include "core/document/DocumentFile.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "TestSupport.hpp"
#include "core/document/DocumentError.hpp"

namespace pelora {
namespace {

// A document the program cannot sensibly hold is refused with a message
// before its bytes are read; so are a pipe (whose reading would wait for a
// writer) and a device (whose reading would never end).
TEST(DocumentFileLoad, refusesWhatNoEssayIsBeforeReadingIt) {
    test::TempDir dir;
    test::writeFile(dir / "big.txt", std::string(4096, 'a'));
    EXPECT_EQ(test::errorOf([&] { DocumentFile::load(dir / "big.txt", ReadEncoding::Automatic, 4095); }),
              formatMessage(document_msg::kCannotOpen, dir / "big.txt") +
                  "\n文件超过了 0 MB，不像是一篇作文，不能打开。");
    EXPECT_EQ(DocumentFile::load(dir / "big.txt", ReadEncoding::Automatic, 4096).plainText.size(), 4096u);

    const std::string fifo = dir / "fifo.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        const std::string error = test::errorOf([&] { DocumentFile::load(path); });
        EXPECT_NE(error.find("不是普通文件"), std::string::npos) << error;
    }
}

} // namespace
} // namespace pelora
