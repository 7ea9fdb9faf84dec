// The Qt side of a control: the widget it owns.
#pragma once

#include "../TControl.h"

#include <QWidget>
#include <memory>

struct TControl::Impl {
    explicit Impl(std::unique_ptr<QWidget> owned) : widget(std::move(owned)) {}

    std::unique_ptr<QWidget> widget;
};
