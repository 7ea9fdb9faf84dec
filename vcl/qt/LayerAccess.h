// The one friend of the layer's classes, behind the free functions of Internal.h and TestHooks.h;
// each half defines its own members, so the program holds none of the hooks' code.
#pragma once

#include "String.h"

class FormWindow;
class QWidget;
class TApplication;
class TControl;
class TForm;

struct LayerAccess {
    static FormWindow& Window(const TForm& form);
    static QWidget& Widget(const TControl& control);
    // In the hooks library.
    static void StartHarness(TApplication& application, const String& name);
    static void UnbuildErrorBox(TApplication& application);
};
