// What each paint of a form draws again, and how the surface follows the window's format.
#include "FormSurface.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

DeviceRect Joined(const DeviceRect& a, const DeviceRect& b) {
    if (a.IsEmpty()) {
        return b;
    }
    if (b.IsEmpty()) {
        return a;
    }
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

} // namespace

void FormSurface::Make() {
    if (wanted_.IsEmpty() || failed_ == wanted_) {
        return;
    }
    if (!surface_.Make(wanted_, background_)) {
        failed_ = wanted_;
        failureNew_ = true;
        return;
    }
    failed_.reset();
    Attach();
}

void FormSurface::Attach() {
    canvas_.Attach(surface_.Buffer(), surface_.Format().scale);
}

void FormSurface::Adapt(const SurfaceFormat& wanted, std::uint32_t background) {
    wanted_ = wanted;
    background_ = background;
    if (!surface_.Made() || surface_.Format() == wanted) {
        return;
    }
    damage_.everything = true;
    // Calls a paint has kept so far land on the picture before it is resized or dropped. A
    // paint in layers is cut short here, and its end asks for a whole repaint.
    canvas_.InterruptLastFirst();
    if (wanted.scale == surface_.Format().scale && !wanted.IsEmpty() &&
        surface_.Resize(wanted, background)) {
        Attach();
        return;
    }
    // The old picture goes before a new one is asked for, so the two never need memory at once.
    canvas_.Detach();
    surface_.Drop();
    needsRedraw_ = true;
}

void FormSurface::Resize(const SurfaceFormat& wanted, std::uint32_t background) {
    RetryFailedPaint();
    Adapt(wanted, background);
    if (!surface_.Made()) {
        needsRedraw_ = true;
    }
}

void FormSurface::Invalidate() {
    failed_.reset();
    paintFailed_ = false;
    needsRedraw_ = true;
    damage_.everything = true;
}

void FormSurface::InvalidatePart(const TRect& rect) {
    RetryFailedPaint();
    // A whole repaint is coming, or there is no picture to mend.
    if (needsRedraw_ || !surface_.Made()) {
        return;
    }
    const SurfaceFormat& format = surface_.Format();
    const auto device = [&format](int c, int size) {
        return static_cast<int>(std::clamp<std::int64_t>(format.scale.ToDevice(c), 0, size));
    };
    // Client pixel c holds the device pixels from the edge of c to the edge of c + 1.
    const DeviceRect part{device(std::min(rect.Left, rect.Right), format.width),
                          device(std::min(rect.Top, rect.Bottom), format.height),
                          device(std::max(rect.Left, rect.Right), format.width),
                          device(std::max(rect.Top, rect.Bottom), format.height)};
    if (part.IsEmpty()) {
        return;
    }
    part_ = Joined(part_, part);
    damage_.part = Joined(damage_.part, part);
}

void FormSurface::BeginWhole() {
    needsRedraw_ = false;
    part_ = {};
    surface_.Erase(background_);
    painting_ = true;
}

void FormSurface::PaintEnded(bool finished) {
    painting_ = false;
    paintFailed_ = paintFailed_ || !finished;
}

bool FormSurface::EndWhole(bool finished) {
    PaintEnded(finished);
    if (!finished) {
        return false;
    }
    // The surface may have been made by the paint itself.
    surface_.MarkWhole();
    return true;
}

bool FormSurface::BeginPart() {
    const DeviceRect part = part_;
    part_ = {};
    if (part.IsEmpty()) {
        return false;
    }
    // The part erased, then every figure that reaches into it drawn in order, is what a whole
    // repaint leaves there; a resize since it was asked for only cuts it.
    surface_.Erase(part, background_);
    canvas_.SetClip(std::span(&part, 1));
    canvas_.BeginLastFirst();
    painting_ = true;
    return true;
}

void FormSurface::EndLastFirst() {
    if (!canvas_.EndLastFirst()) {
        needsRedraw_ = true;
    }
}

bool FormSurface::EndPart(bool finished) {
    EndLastFirst();
    PaintEnded(finished);
    canvas_.SetClip({});
    return finished && !needsRedraw_;
}

bool FormSurface::BeginExposed() {
    const std::vector<DeviceRect> strips = surface_.Exposed();
    if (strips.empty()) {
        return false;
    }
    // The strips hold the form's colour and any figure drawn at once since the resize; every
    // figure drawn again over them in order leaves what a whole repaint would.
    canvas_.SetClip(strips);
    canvas_.BeginLastFirst();
    painting_ = true;
    return true;
}

void FormSurface::EndExposed(bool finished) {
    EndLastFirst();
    PaintEnded(finished);
    canvas_.SetClip({});
    if (finished && !needsRedraw_) {
        surface_.MarkWhole();
    }
}

void FormSurface::EndPaint() {
    // What a paint draws reaches the window through the paint itself.
    static_cast<void>(canvas_.TakeDamage());
    damage_.part = {};
}

SurfaceDamage FormSurface::TakeDamage() {
    SurfaceDamage taken = damage_;
    taken.part = Joined(taken.part, canvas_.TakeDamage());
    damage_ = {};
    return taken;
}

bool FormSurface::TakeFailure() {
    const bool failed = failureNew_;
    failureNew_ = false;
    return failed;
}
