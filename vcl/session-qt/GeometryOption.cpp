// The geometry option, read once by its grammar, and kept from Qt's own reading of argv.
#include "GeometryOption.h"

#include <QRegularExpression>
#include <QWidget>
#include <algorithm>
#include <cstddef>

namespace {

// Whether an argument is the option, with one or two dashes, and whether its value is joined to
// it by '='.
bool IsGeometryOption(const char* argument, bool& joined) {
    std::string_view name(argument);
    if (!name.starts_with('-')) {
        return false;
    }
    name.remove_prefix(name.starts_with("--") ? 2 : 1);
    const std::size_t equals = name.find('=');
    joined = equals != std::string_view::npos;
    name = name.substr(0, equals);
    return std::ranges::find(kGeometryOptions, name) != kGeometryOptions.end();
}

} // namespace

std::optional<GeometryRequest> ParseGeometry(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^=?(?:(\d{1,8})[xX](\d{1,8}))?(?:([+-])(\d{1,8})([+-])(\d{1,8}))?$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch() || text.isEmpty() || text == QLatin1String("=")) {
        return std::nullopt;
    }
    // Eight digits at most, so that every sum below stays far inside int.
    const auto number = [&](int group) {
        return std::min(match.captured(group).toInt(), QWIDGETSIZE_MAX);
    };
    GeometryRequest request;
    if (match.hasCaptured(1)) {
        request.width = number(1);
        request.height = number(2);
        if (*request.width == 0 || *request.height == 0) {
            return std::nullopt;
        }
    }
    if (match.hasCaptured(3)) {
        request.x = number(4);
        request.y = number(6);
        request.fromRight = match.captured(3) == QLatin1String("-");
        request.fromBottom = match.captured(5) == QLatin1String("-");
    }
    return request;
}

namespace {

// Out of line: only a start with arguments has any to look at.
[[gnu::cold, gnu::noinline]] void RemoveGeometryOptionsFrom(std::vector<char*>& argv) {
    for (std::size_t i = 1; i + 1 < argv.size();) {
        bool joined = false;
        if (IsGeometryOption(argv[i], joined)) {
            const std::size_t count = joined || i + 2 >= argv.size() ? 1 : 2;
            argv.erase(argv.begin() + static_cast<std::ptrdiff_t>(i),
                       argv.begin() + static_cast<std::ptrdiff_t>(i + count));
        } else {
            ++i;
        }
    }
}

} // namespace

void RemoveGeometryOptions(std::vector<char*>& argv) {
    // argv ends with its null pointer, which stays, after the program's name.
    if (argv.size() > 2) {
        RemoveGeometryOptionsFrom(argv);
    }
}
