// A sequence with a movable gap: an edit costs the distance from the last
// edit plus its own length, so a run of edits that walks through a long
// text (Replace All) costs about one pass over it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

namespace pelora {

template <typename T> class GapBuffer {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    GapBuffer() = default;

    std::size_t size() const { return data_.size() - gapLength(); }
    bool empty() const { return size() == 0; }

    T at(std::size_t i) const { return i < gapStart_ ? data_[i] : data_[i + gapLength()]; }

    void assign(const T* items, std::size_t count) {
        data_.assign(items, items + count);
        gapStart_ = gapEnd_ = count;
    }
    // Takes the items' storage over.
    void assign(std::vector<T>&& items) {
        data_ = std::move(items);
        gapStart_ = gapEnd_ = data_.size();
    }

    // Replaces `removeCount` items at `pos` by `count` items; the gap is
    // left right after the new items.
    void replace(std::size_t pos, std::size_t removeCount, const T* items, std::size_t count) {
        moveGap(pos);
        gapEnd_ += std::min(removeCount, data_.size() - gapEnd_);
        if (gapLength() < count) {
            grow(count);
        }
        if (count > 0) {
            std::memcpy(data_.data() + gapStart_, items, count * sizeof(T));
        }
        gapStart_ += count;
    }

    // The items [from, to) as one contiguous block, moving the gap out of
    // the way if it lies inside. Valid until the next change.
    const T* contiguous(std::size_t from, std::size_t to) {
        if (from >= gapStart_) {
            return data_.data() + from + gapLength();
        }
        if (to > gapStart_) {
            // Move the gap to whichever end of the range is nearer.
            moveGap(to - gapStart_ < gapStart_ - from ? to : from);
            return contiguous(from, to);
        }
        return data_.data() + from;
    }

    void copyTo(std::size_t from, std::size_t to, T* out) const {
        if (from < gapStart_) {
            const std::size_t head = std::min(to, gapStart_) - from;
            std::memcpy(out, data_.data() + from, head * sizeof(T));
            out += head;
            from += head;
        }
        if (from < to) {
            std::memcpy(out, data_.data() + from + gapLength(), (to - from) * sizeof(T));
        }
    }

private:
    std::size_t gapLength() const { return gapEnd_ - gapStart_; }

    void moveGap(std::size_t pos) {
        pos = std::min(pos, size());
        if (pos < gapStart_) {
            const std::size_t n = gapStart_ - pos;
            std::memmove(data_.data() + gapEnd_ - n, data_.data() + pos, n * sizeof(T));
            gapStart_ -= n;
            gapEnd_ -= n;
        } else if (pos > gapStart_) {
            const std::size_t n = pos - gapStart_;
            std::memmove(data_.data() + gapStart_, data_.data() + gapEnd_, n * sizeof(T));
            gapStart_ += n;
            gapEnd_ += n;
        }
    }

    void grow(std::size_t needed) {
        const std::size_t tail = data_.size() - gapEnd_;
        const std::size_t newGap = std::max(needed, size() / 4 + 64);
        std::vector<T> grown(gapStart_ + newGap + tail);
        std::copy(data_.begin(), data_.begin() + static_cast<std::ptrdiff_t>(gapStart_), grown.begin());
        std::copy(data_.end() - static_cast<std::ptrdiff_t>(tail), data_.end(),
                  grown.begin() + static_cast<std::ptrdiff_t>(gapStart_ + newGap));
        data_.swap(grown);
        gapEnd_ = gapStart_ + newGap;
    }

    std::vector<T> data_;
    std::size_t gapStart_ = 0;
    std::size_t gapEnd_ = 0;
};

} // namespace pelora
