#include "core/chinese/DateTimeError.hpp"

#include "core/text/Gbk.hpp"

namespace pelora {

DateTimeError::DateTimeError(std::string_view field)
    : std::runtime_error("“" + gbkToUtf8Lossy(field) + "”不是有效的数字"), field_(field) {}

} // namespace pelora
