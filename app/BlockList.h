// An ordered list that grows in blocks of a fixed size: a long drawing never asks for one large
// buffer at once, never copies what it already holds, and wastes almost nothing per element.
#pragma once

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

template <class T, std::size_t BlockSize = 4096> class BlockList {
    static_assert(BlockSize > 0);

public:
    using value_type = T;

    BlockList() = default;
    BlockList(const BlockList&) = delete;
    BlockList& operator=(const BlockList&) = delete;
    // A moved list is left empty, so that a whole drawing changes hands in constant time.
    BlockList(BlockList&& other) noexcept { swap(other); }
    BlockList& operator=(BlockList&& other) noexcept {
        BlockList taken(std::move(other));
        swap(taken);
        return *this;
    }
    ~BlockList() = default;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        reference operator*() const { return (*blocks_)[index_ / BlockSize][index_ % BlockSize]; }
        pointer operator->() const { return &**this; }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++index_;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.index_ == b.index_;
        }

    private:
        friend class BlockList;
        const_iterator(const std::vector<std::vector<T>>& blocks, std::size_t index)
            : blocks_(&blocks), index_(index) {}

        const std::vector<std::vector<T>>* blocks_ = nullptr;
        std::size_t index_ = 0;
    };

    // Appends at the end. A failed allocation throws before anything changes, so value stays
    // with the caller and the list as it was.
    void push_back(T&& value) {
        if (size_ == blocks_.size() * BlockSize) {
            std::vector<T> block;
            // Reserved, not filled: a block's pages are touched only as elements arrive.
            block.reserve(BlockSize);
            blocks_.push_back(std::move(block));
        }
        blocks_[size_ / BlockSize].push_back(std::move(value));
        ++size_;
    }

    // Takes the last element out. The block it leaves empty is kept as the one spare, so that
    // putting it back needs no memory and a step to and fro across a block's edge allocates
    // nothing; a second spare is given back.
    [[nodiscard]] T pop_back() {
        std::vector<T>& block = blocks_[(size_ - 1) / BlockSize];
        T value = std::move(block.back());
        block.pop_back();
        --size_;
        if (blocks_.size() * BlockSize >= size_ + 2 * BlockSize) {
            blocks_.pop_back();
        }
        return value;
    }

    void clear() noexcept {
        blocks_.clear();
        size_ = 0;
    }

    void swap(BlockList& other) noexcept {
        blocks_.swap(other.blocks_);
        std::swap(size_, other.size_);
    }

    [[nodiscard]] std::size_t size() const noexcept { return size_; }
    [[nodiscard]] bool empty() const noexcept { return size_ == 0; }

    [[nodiscard]] const T& operator[](std::size_t index) const {
        return blocks_[index / BlockSize][index % BlockSize];
    }
    [[nodiscard]] const T& front() const { return blocks_.front().front(); }
    [[nodiscard]] const T& back() const { return (*this)[size_ - 1]; }

    [[nodiscard]] const_iterator begin() const { return {blocks_, 0}; }
    [[nodiscard]] const_iterator end() const { return {blocks_, size_}; }

private:
    std::vector<std::vector<T>> blocks_;
    std::size_t size_ = 0;
};
