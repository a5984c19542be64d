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

// The file exists and this user may not write it; saving under another
// name is offered.
class ReadOnlyDocumentError : public DocumentError {
public:
    using DocumentError::DocumentError;
};

namespace document_msg {
inline constexpr std::string_view kCannotOpen = "无法打开文件“%s”";
inline constexpr std::string_view kCannotCreate = "无法创建文件“%s”";
// A file that is neither RTF nor text (a program, a picture, an archive).
inline constexpr std::string_view kNotADocument =
    "无法打开“%s”：它不是文本文件，也不是 RTF 文档（可能是程序、图片或压缩包）。";
// A file past the size a document may have.
inline constexpr std::string_view kTooLarge = "文件超过了 %d MB，不像是一篇作文，不能打开。";
inline constexpr std::string_view kReadOnly =
    "“%s”是只读文件，不能保存在原处。可以用“另存为”换一个名字或文件夹保存。";
inline constexpr std::string_view kSaveAs = "另存为";
inline constexpr std::string_view kCancel = "取消";
inline constexpr std::string_view kFormattingLost = "保存为文本文件会丢失粗体、颜色等格式。";
inline constexpr std::string_view kSaveAsText = "保存为文本";
inline constexpr std::string_view kSaveAsPelora = "改存为佩罗拉文档";
// Word and OpenDocument files, read through LibreOffice when it is there.
inline constexpr std::string_view kWordNeedsOffice =
    "这是 Word 文档。请安装 LibreOffice，或在 Word/WPS 中另存为 RTF 格式后再打开。";
inline constexpr std::string_view kOdtNeedsOffice =
    "这是 ODT 文档（OpenDocument 文本）。请安装 LibreOffice，或在 WPS 中另存为 RTF 格式后再打开。";
inline constexpr std::string_view kConversionFailed =
    "LibreOffice 没能把“%s”转换成 RTF 格式。可以在 Word/WPS 中另存为 RTF 格式后再打开。";
inline constexpr std::string_view kEndedEarly = "文件不完整，只读出了前面的部分。保存前请先检查。";
inline constexpr std::string_view kReplacedBytes =
    "文件里有 %s 处读不出的字节，显示为“�”。可以在“打开”中换一种编码再读。保存前请先检查。";
inline constexpr std::string_view kSaveQuestion = "是否保存对“%s”的修改？";
inline constexpr std::string_view kInvalidRecent =
    "文档的名称或路径无效。请试用如下建议：\r\n* 检查文档或驱动器的文件权限；\r\n"
    "* 使用“文件”菜单中的“打开”命令来定位文档\r\n(%s)";
// Save finds the file on disk changed since it was opened or saved: Yes
// overwrites it, No saves under another name, Cancel saves nothing.
inline constexpr std::string_view kChangedOnDisk =
    "文件已被其他程序修改：\n%s\n\n要用编辑区里的内容覆盖它吗？选“否”可以另存为别的文件。";
// Save As onto a file that another window has open.
inline constexpr std::string_view kSaveOntoLocked =
    "这个文件已经在别的窗口中打开了，不能覆盖它：\n%s\n\n请换一个文件名。";
} // namespace document_msg

} // namespace pelora
