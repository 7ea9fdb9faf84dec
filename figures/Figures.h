// The figures a user places: a circle, and the fork of two arms that each end in a circle.
#pragma once

#include "TCanvas.h"
#include "TRect.h"

#include <cstddef>
#include <cstdint>

class CShape {
public:
    CShape(int X, int Y) : x(X), y(Y) {}
    CShape(const CShape&) = delete;
    CShape& operator=(const CShape&) = delete;
    CShape(CShape&&) = delete;
    CShape& operator=(CShape&&) = delete;
    virtual ~CShape() = default;

    // Figures live in slabs of their own size, without an allocator's header each: a long
    // drawing is mostly figures. The sized delete alone, since a class's unsized one would be
    // chosen over it and the slab needs the size.
    // NOLINTNEXTLINE(misc-new-delete-overloads)
    [[nodiscard]] static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    // The base figure draws nothing.
    virtual void Draw(TCanvas* canvas);
    // The client pixels that Draw may change on a canvas with the default pen, at any scale: the
    // box to draw again once the figure is gone, and where a paint of a part finds it. Empty for
    // a figure that draws nothing.
    [[nodiscard]] virtual TRect Bounds() const;

    int x;
    int y;
};

class CCircle : public CShape {
public:
    CCircle(int X, int Y, int Size) : CShape(X, Y), size(Size) {}

    void Draw(TCanvas* canvas) override;
    [[nodiscard]] TRect Bounds() const override;

    int size;
};

class CCLC : public CShape {
public:
    CCLC(int X, int Y, int Size, int Length) : CShape(X, Y), size(Size), length(Length) {}

    void Draw(TCanvas* canvas) override;
    [[nodiscard]] TRect Bounds() const override;

    int size;
    int length;
    int angle = 30;
};
