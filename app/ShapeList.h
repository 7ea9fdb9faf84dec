// The figures of a drawing in the order they were placed, with an index of where each reaches,
// so that a paint of a part draws the figures that reach into it without asking all of them.
// The list and its index change hands together, whole.
#pragma once

#include "BlockList.h"
#include "FigureIndex.h"
#include "Figures.h"
#include "TRect.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

class ShapeList {
public:
    using value_type = std::unique_ptr<CShape>;
    using const_iterator = BlockList<value_type>::const_iterator;

    // Appends a figure, never nullptr. A failed allocation throws before anything changes, so
    // the figure stays with the caller and the list as it was.
    void push_back(value_type&& shape) {
        if (list_.size() >= std::numeric_limits<std::uint32_t>::max()) {
            throw std::bad_alloc();
        }
        const auto position = static_cast<std::uint32_t>(list_.size());
        const TRect box = shape->Bounds();
        index_.Add(position, box);
        try {
            list_.push_back(std::move(shape));
        } catch (...) {
            index_.RemoveLast(position, box);
            throw;
        }
    }

    [[nodiscard]] value_type pop_back() {
        value_type shape = list_.pop_back();
        index_.RemoveLast(static_cast<std::uint32_t>(list_.size()), shape->Bounds());
        return shape;
    }

    void clear() noexcept {
        list_.clear();
        index_.clear();
    }
    void swap(ShapeList& other) noexcept {
        list_.swap(other.list_);
        index_.swap(other.index_);
    }

    // Calls visit(shape, box) for each figure whose box, its Bounds(), shares a pixel with any
    // of parts, in the order the figures were placed or from the last placed back. Short of
    // memory for the index's answer, every figure's box is asked instead.
    enum class Order : std::uint8_t { Placed, LastFirst };
    template <class Visit>
    void ForEachReaching(std::span<const TRect> parts, Order order, Visit visit) const {
        std::span<const FigureIndex::Hit> found;
        try {
            found = index_.Reaching(parts, list_.size());
        } catch (const std::bad_alloc&) {
            const std::size_t count = list_.size();
            for (std::size_t i = 0; i < count; ++i) {
                const value_type& shape = list_[order == Order::Placed ? i : count - 1 - i];
                const TRect box = shape->Bounds();
                if (Reaches(box, parts)) {
                    visit(*shape, box);
                }
            }
            return;
        }
        // The figures lie apart in memory; each is asked for a few figures ahead, so that
        // drawing one does not wait for the next to arrive.
        constexpr std::size_t kAhead = 8;
        const std::size_t count = found.size();
        const auto at = [&](std::size_t step) {
            return order == Order::Placed ? step : count - 1 - step;
        };
        for (std::size_t k = 0; k < count; ++k) {
            if (k + kAhead < count) {
                __builtin_prefetch(list_[found[at(k + kAhead)].position].get());
            }
            const FigureIndex::Hit& hit = found[at(k)];
            visit(*list_[hit.position], hit.box);
        }
    }

    [[nodiscard]] std::size_t size() const noexcept { return list_.size(); }
    [[nodiscard]] bool empty() const noexcept { return list_.empty(); }
    [[nodiscard]] const value_type& operator[](std::size_t index) const { return list_[index]; }
    [[nodiscard]] const value_type& front() const { return list_.front(); }
    [[nodiscard]] const value_type& back() const { return list_.back(); }
    [[nodiscard]] const_iterator begin() const { return list_.begin(); }
    [[nodiscard]] const_iterator end() const { return list_.end(); }

private:
    static bool Reaches(const TRect& box, std::span<const TRect> parts) {
        if (box.Left >= box.Right || box.Top >= box.Bottom) {
            return false;
        }
        return std::ranges::any_of(
            parts, [&](const TRect& part) { return FigureIndex::Meets(box, part); });
    }

    BlockList<value_type> list_;
    FigureIndex index_;
};
