// Errors of the core. Every failure that a user may see carries the
// system's own message (UTF-8); the windows show it as it is.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace pelora {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Messages of the file helpers, shared by every reader of files.
namespace file_msg {
inline constexpr std::string_view kCannotOpen = "不能打开文件(%s)";
inline constexpr std::string_view kNoBackup =
    "这个文件夹不能放新文件，临时文件夹(%s)里也不能放旧内容的备份，所以文件没有改动。";
inline constexpr std::string_view kOldBytesKept = "文件只写了一部分，原来的内容保存在 %s。";
} // namespace file_msg

// Fills the one "%s" of a message.
std::string formatMessage(std::string_view pattern, std::string_view arg);
// Fills the one "%d" of a message.
std::string formatMessage(std::string_view pattern, long long arg);

} // namespace pelora
