// The archive component's failures and its messages.
#pragma once

#include <string_view>

#include "core/base/Error.hpp"

namespace pelora {

// A failure of the library archive component.
class ArchiveError : public Error {
public:
    using Error::Error;
};

// Extraction refused because it would write far more than the archive
// could hold of ordinary data.
class ExtractionTooLarge : public ArchiveError {
public:
    using ArchiveError::ArchiveError;
};

// The archive's messages.
namespace archive_msg {
inline constexpr std::string_view kArchiveMissing = "找不到程序运行所需的库文件";
inline constexpr std::string_view kCannotOpen = file_msg::kCannotOpen;
inline constexpr std::string_view kDamaged = "库文件被损坏，无法读取";
inline constexpr std::string_view kNotOpen = "无法读取库文件";
inline constexpr std::string_view kIndexOutOfBounds = "Index out of bounds";
inline constexpr std::string_view kNoSuchFile = "没有找到文件";
inline constexpr std::string_view kCannotCreatePath = "Unable to create destination path";
inline constexpr std::string_view kEntryDamaged = "文件 (%d) 被损坏";
inline constexpr std::string_view kEntryCrcFailed = "文件 (%d) 自检失败";
inline constexpr std::string_view kCannotWrite = "不能写入文件(%s)";
inline constexpr std::string_view kLinkInTheWay = "%s 是一个符号链接：为了安全，不会通过它写入";
inline constexpr std::string_view kFolderInTheWay = "%s 是一个符号链接或不是文件夹：为了安全，不会通过它写入";
inline constexpr std::string_view kTooLarge = "解压后的内容有 %s，超过了安全限制";
inline constexpr std::string_view kTooManyEntries = "库文件中的文件太多，最多只能有 %d 个";
inline constexpr std::string_view kAlreadyExists = "文件已经存在";
inline constexpr std::string_view kReading = "正在从库文件中读取资料";
inline constexpr std::string_view kExtracting = "正在提取%s";
inline constexpr std::string_view kUpdating = "正在更新%s";
inline constexpr std::string_view kWritingDirectory = "正在写入资料到库文件";
} // namespace archive_msg

} // namespace pelora
