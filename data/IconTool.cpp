// Build tool: writes the PNG icons that desktops look up, from the XPM and the SVG sources.
//
//   IconTool xpm IN.xpm OUT.png         the program's own icon, pixel for pixel
//   IconTool svg IN.svg SIZE OUT.png    the scalable icon rendered as a SIZE x SIZE square
//   IconTool pixels IN.xpm NAME OUT.h   the program's own icon as C++ data that the program
//                                       hands to the window system as it is, with no image
//                                       format to decode at start-up
//
// It needs no display, so the icons can be made on a build machine without one.
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

int Fail(const char* what, const char* path) {
    std::fprintf(stderr, "IconTool: %s: %s\n", what, path);
    return 1;
}

int Save(const QImage& image, const char* out) {
    // Any other format would give an icon theme a file it cannot read under the .png name.
    if (!image.save(QString::fromLocal8Bit(out), "PNG")) {
        return Fail("cannot write", out);
    }
    return 0;
}

// The XPM as ARGB words: its "None" colour stays transparent around the tile. Null when the
// file cannot be read, which has been reported.
QImage ReadXpm(const char* in) {
    QImage image;
    if (!image.load(QString::fromLocal8Bit(in), "XPM")) {
        Fail("cannot read the XPM", in);
        return {};
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

int FromXpm(const char* in, const char* out) {
    const QImage image = ReadXpm(in);
    return image.isNull() ? 1 : Save(image, out);
}

// NAME_width, NAME_height and NAME_pixels: ARGB words, alpha in the top byte, row by row.
int PixelsFromXpm(const char* in, const char* name, const char* out) {
    const QImage image = ReadXpm(in);
    if (image.isNull()) {
        return 1;
    }
    std::FILE* const file = std::fopen(out, "w");
    if (file == nullptr) {
        return Fail("cannot write", out);
    }
    std::fprintf(file,
                 "// Made by IconTool from the program's XPM icon; not to be edited.\n"
                 "#pragma once\n\n#include <cstdint>\n\n"
                 "inline constexpr int %s_width = %d;\ninline constexpr int %s_height = %d;\n"
                 "inline constexpr std::uint32_t %s_pixels[] = {\n",
                 name, image.width(), name, image.height(), name);
    for (int y = 0; y < image.height(); ++y) {
        const auto* const row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            std::fprintf(file, "0x%08xU,%s", static_cast<unsigned>(row[x]),
                         x + 1 == image.width() ? "\n" : " ");
        }
    }
    std::fputs("};\n", file);
    return std::fclose(file) == 0 ? 0 : Fail("cannot write", out);
}

int FromSvg(const char* in, const char* sizeText, const char* out) {
    char* end = nullptr;
    const long size = std::strtol(sizeText, &end, 10);
    if (end == sizeText || *end != '\0' || size < 1 || size > 4096) {
        return Fail("size is not a whole number from 1 to 4096", sizeText);
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(in));
    if (!renderer.isValid()) {
        return Fail("cannot read the SVG", in);
    }
    const int side = static_cast<int>(size);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
    }
    return Save(image.convertToFormat(QImage::Format_ARGB32), out);
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "xpm" && argc == 4) {
        return FromXpm(argv[2], argv[3]);
    }
    if (mode == "svg" && argc == 5) {
        return FromSvg(argv[2], argv[3], argv[4]);
    }
    if (mode == "pixels" && argc == 5) {
        return PixelsFromXpm(argv[2], argv[3], argv[4]);
    }
    std::fputs("usage: IconTool xpm IN.xpm OUT.png | IconTool svg IN.svg SIZE OUT.png | "
               "IconTool pixels IN.xpm NAME OUT.h\n",
               stderr);
    return 2;
}
