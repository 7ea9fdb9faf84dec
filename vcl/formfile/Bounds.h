// Left, Top, Width and Height as a form file gives them, before any toolkit clamps them.
#pragma once

#include "PropertyReader.h"

// Plain integers: the toolkit's own rectangle arithmetic would overflow on values it has not
// clamped yet.
struct Bounds {
    int left;
    int top;
    int width;
    int height;
};

// Left, Top, Width or Height of a form file, applied to bounds; false for any other property.
inline bool ReadBounds(const PropertyReader& property, Bounds& bounds) {
    const String& name = property.Name();
    if (name == "Left") {
        bounds.left = property.Integer();
    } else if (name == "Top") {
        bounds.top = property.Integer();
    } else if (name == "Width") {
        bounds.width = property.Integer();
    } else if (name == "Height") {
        bounds.height = property.Integer();
    } else {
        return false;
    }
    return true;
}
