// A canvas that records the calls a figure makes instead of drawing them.
#pragma once

#include "TCanvas.h"

#include <ostream>
#include <vector>

struct CanvasCall {
    enum class Kind { MoveTo, LineTo, Ellipse };
    Kind kind;
    // c and d stay 0 for the calls that take one point, so the defaulted comparison sees equal
    // values there.
    int a, b, c = 0, d = 0;

    bool operator==(const CanvasCall&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const CanvasCall& call) {
        // Indexed by the value of Kind, so the names must keep the enumerators' order.
        static constexpr const char* names[] = {"MoveTo", "LineTo", "Ellipse"};
        out << names[static_cast<int>(call.kind)] << '(' << call.a << ", " << call.b;
        if (call.kind == Kind::Ellipse) {
            out << ", " << call.c << ", " << call.d;
        }
        return out << ')';
    }
};

inline CanvasCall MoveTo(int x, int y) {
    return {CanvasCall::Kind::MoveTo, x, y};
}
inline CanvasCall LineTo(int x, int y) {
    return {CanvasCall::Kind::LineTo, x, y};
}
inline CanvasCall Ellipse(int x1, int y1, int x2, int y2) {
    return {CanvasCall::Kind::Ellipse, x1, y1, x2, y2};
}

class RecordingCanvas : public TCanvas {
public:
    // The :: picks the free function that builds a CanvasCall; unqualified, the name would find
    // this member, which returns nothing.
    void MoveTo(int X, int Y) override { calls.push_back(::MoveTo(X, Y)); }
    void LineTo(int X, int Y) override { calls.push_back(::LineTo(X, Y)); }
    void Ellipse(int X1, int Y1, int X2, int Y2) override {
        calls.push_back(::Ellipse(X1, Y1, X2, Y2));
    }

    // In the order made; nothing here clears it, so calls from several figures add up.
    std::vector<CanvasCall> calls;
};
