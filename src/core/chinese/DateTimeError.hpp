// A date or time field that a numeral form cannot read as a number.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace pelora {

class DateTimeError : public std::runtime_error {
public:
    // `field` is the GBK text of the field; the message is UTF-8.
    explicit DateTimeError(std::string_view field);

    const std::string& field() const { return field_; }

private:
    std::string field_;
};

} // namespace pelora
