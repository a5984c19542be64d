// The GBK text of a UTF-16 document, kept up to date edit by edit, with the
// map between document positions (UTF-16 units, one per paragraph break)
// and byte positions of the GBK text (two per break, CR LF).
//
// Beside every byte the mirror keeps the number of document units of the
// character that starts there (0 for the later bytes of a character), so
// the map never depends on how the bytes would be split again. Lookups
// walk from the nearest of a few remembered places; a run of edits that
// moves through the text (Replace All) therefore costs one pass in all.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/editor/GapBuffer.hpp"

namespace pelora {

class GbkMirror {
public:
    GbkMirror();

    void assign(std::u16string_view document);
    // The document's units [unit, unit + removed) were replaced by `added`.
    void replace(int unit, int removed, std::u16string_view added);

    int size() const { return static_cast<int>(bytes_.size()); }
    int unitCount() const { return unitCount_; }

    // Positions are clamped; a position inside a character maps to the
    // character's start.
    int byteOfUnit(int unit) const;
    int unitOfByte(int byte) const;

    std::string text(int from, int to) const;
    std::string_view view(int from, int to);
    char at(int byte) const { return bytes_.at(static_cast<std::size_t>(byte)); }

private:
    struct Mark {
        int unit = 0;
        int byte = 0;
    };
    int unitsAt(int byte) const { return units_.at(static_cast<std::size_t>(byte)); }
    Mark nearest(int value, bool byUnit) const;
    void remember(Mark mark) const;

    GapBuffer<char> bytes_;
    GapBuffer<std::uint8_t> units_;
    int unitCount_ = 0;
    mutable std::array<Mark, 4> marks_{};
    mutable std::size_t nextMark_ = 0;
};

} // namespace pelora
