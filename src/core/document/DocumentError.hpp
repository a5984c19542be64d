// Failures of document files. The messages are the ones the user sees: the
// path on the first line, why on the next when the system says so.
#pragma once

#include <string>
#include <string_view>

#include "core/base/Error.hpp"

namespace pelora {

class DocumentError : public Error {
public:
    using Error::Error;
};

namespace document_msg {
inline constexpr std::string_view kCannotOpen = "无法打开文件“%s”";
inline constexpr std::string_view kCannotCreate = "无法创建文件“%s”";
// A file that is neither RTF nor text (a program, a picture, an archive).
inline constexpr std::string_view kNotADocument =
    "无法打开“%s”：它不是文本文件，也不是 RTF 文档（可能是程序、图片或压缩包）。";
inline constexpr std::string_view kSaveQuestion = "是否保存对“%s”的修改？";
inline constexpr std::string_view kInvalidRecent =
    "文档的名称或路径无效。请试用如下建议：\r\n* 检查文档或驱动器的文件权限；\r\n"
    "* 使用“文件”菜单中的“打开”命令来定位文档\r\n(%s)";
} // namespace document_msg

} // namespace pelora
