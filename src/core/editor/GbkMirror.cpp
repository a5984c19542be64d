#include "core/editor/GbkMirror.hpp"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/editor/GbkUtf16.hpp"

namespace pelora {

GbkMirror::GbkMirror() = default;

void GbkMirror::assign(std::u16string_view document) {
    // A whole document: each copy is let go as soon as it is taken.
    std::vector<std::uint8_t> units;
    {
        const std::string bytes = utf16ToGbk(document, &units);
        bytes_.assign(bytes.data(), bytes.size());
    }
    units_.assign(std::move(units));
    unitCount_ = static_cast<int>(document.size());
    marks_.fill({});
}

GbkMirror::Mark GbkMirror::nearest(int value, bool byUnit) const {
    Mark best{};
    const Mark end{unitCount_, size()};
    auto distance = [&](const Mark& m) { return std::abs((byUnit ? m.unit : m.byte) - value); };
    if (distance(end) < distance(best)) {
        best = end;
    }
    for (const Mark& m : marks_) {
        if (distance(m) < distance(best)) {
            best = m;
        }
    }
    return best;
}

void GbkMirror::remember(Mark mark) const {
    marks_[nextMark_] = mark;
    nextMark_ = (nextMark_ + 1) % marks_.size();
}

int GbkMirror::byteOfUnit(int unit) const {
    unit = std::clamp(unit, 0, unitCount_);
    Mark m = nearest(unit, true);
    const int n = size();
    while (m.unit < unit) {
        const int start = m.byte;
        m.unit += unitsAt(m.byte);
        ++m.byte;
        while (m.byte < n && unitsAt(m.byte) == 0) {
            ++m.byte;
        }
        if (m.unit > unit) {
            // Inside a character of two units.
            return start;
        }
    }
    while (m.unit > unit) {
        --m.byte;
        while (m.byte > 0 && unitsAt(m.byte) == 0) {
            --m.byte;
        }
        m.unit -= unitsAt(m.byte);
    }
    remember(m);
    return m.byte;
}

int GbkMirror::unitOfByte(int byte) const {
    byte = std::clamp(byte, 0, size());
    while (byte > 0 && byte < size() && unitsAt(byte) == 0) {
        --byte;
    }
    Mark m = nearest(byte, false);
    for (; m.byte < byte; ++m.byte) {
        m.unit += unitsAt(m.byte);
    }
    while (m.byte > byte) {
        --m.byte;
        m.unit -= unitsAt(m.byte);
    }
    remember(m);
    return m.unit;
}

void GbkMirror::replace(int unit, int removed, std::u16string_view added) {
    unit = std::clamp(unit, 0, unitCount_);
    removed = std::clamp(removed, 0, unitCount_ - unit);
    const int from = byteOfUnit(unit);
    const int to = byteOfUnit(unit + removed);
    std::vector<std::uint8_t> units;
    const std::string bytes = utf16ToGbk(added, &units);
    bytes_.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from), bytes.data(),
                   bytes.size());
    units_.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from), units.data(),
                   units.size());
    const int addedUnits = static_cast<int>(added.size());
    unitCount_ += addedUnits - removed;
    for (Mark& m : marks_) {
        if (m.unit >= unit + removed && m.byte >= to) {
            m.unit += addedUnits - removed;
            m.byte += static_cast<int>(bytes.size()) - (to - from);
        } else if (m.unit > unit || m.byte > from) {
            m = {};
        }
    }
    remember({unit + addedUnits, from + static_cast<int>(bytes.size())});
}

std::string GbkMirror::text(int from, int to) const {
    from = std::clamp(from, 0, size());
    to = std::clamp(to, from, size());
    std::string out(static_cast<std::size_t>(to - from), '\0');
    bytes_.copyTo(static_cast<std::size_t>(from), static_cast<std::size_t>(to), out.data());
    return out;
}

std::string_view GbkMirror::view(int from, int to) {
    from = std::clamp(from, 0, size());
    to = std::clamp(to, from, size());
    return {bytes_.contiguous(static_cast<std::size_t>(from), static_cast<std::size_t>(to)),
            static_cast<std::size_t>(to - from)};
}

} // namespace pelora
