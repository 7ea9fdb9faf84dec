// The command line's options read with Qt's parser: --help, --version, Qt's own options and
// -geometry. Only a start with arguments comes here.
#include "CommandLine.h"
#include "GeometryOption.h"

#include <QCommandLineParser>
#include <QStringList>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

struct QtOption {
    const char* name;
    const char* valueName; // nullptr for a switch
    const char* description;
};

// The options that QGuiApplication, QApplication and the xcb plugin take out of argv
// themselves. They are declared here only so that they are accepted and listed in the help.
constexpr std::array qtOptions{
    QtOption{"platform", "name", "Qt: the platform plugin: xcb, wayland, offscreen, ..."},
    QtOption{"platformpluginpath", "path", "Qt: a further folder of platform plugins."},
    QtOption{"platformtheme", "name", "Qt: the platform theme."},
    QtOption{"plugin", "name", "Qt: load a further plugin, such as an input driver."},
    QtOption{"display", "display", "Qt: the X display to use instead of $DISPLAY."},
    QtOption{"name", "name", "Qt: the X resource name, the first half of WM_CLASS."},
    QtOption{"geometry", "geometry", "Qt: the window's inner size and its place, WxH+X+Y."},
    QtOption{"qwindowgeometry", "geometry", "Qt: the same as -geometry."},
    QtOption{"qwindowtitle", "title", "Qt: the main window's title."},
    QtOption{"qwindowicon", "file", "Qt: the main window's icon."},
    QtOption{"style", "style", "Qt: the widget style, such as fusion."},
    QtOption{"stylesheet", "file", "Qt: a style sheet for the widgets."},
    QtOption{"nograb", nullptr, "Qt: never grab the mouse or the keyboard (X11)."},
    QtOption{"dograb", nullptr, "Qt: grab them even under a debugger (X11)."},
    QtOption{"sync", nullptr, "Qt: talk to the X server synchronously, for debugging (X11)."},
    QtOption{"session", "id", "Qt: restore the session of this id."},
    QtOption{"widgetcount", nullptr, "Qt: print how many widgets were left at the end."},
};

// Writes the text and ends the program: the options that answer and stop, and the errors.
[[noreturn]] void Finish(const QString& text, std::FILE* stream, int status) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
    std::exit(status);
}

[[noreturn]] void Refuse(const QString& what, const TProgramInfo& program) {
    const QString name = QString::fromStdString(program.Name);
    Finish(QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n").arg(name, what),
           stderr, 2);
}

// The argument as the user typed it, for the message about an option that is not known.
QString AsTyped(const QStringList& arguments, const QString& unknownName) {
    for (const QString& argument : arguments.mid(1)) {
        QString name = argument;
        while (name.startsWith(u'-')) {
            name.remove(0, 1);
        }
        if (argument.startsWith(u'-') && name.section(u'=', 0, 0) == unknownName) {
            return argument;
        }
    }
    return QStringLiteral("-") + unknownName;
}

} // namespace

DisplayRequest ParseCommandLine(int argc, const char* const* argv, const TProgramInfo& program) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    QCommandLineParser parser;
    // Qt's own options are single-dash words (-platform, -reverse), never bundled letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QString::fromStdString(program.Description));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Display this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Output version information and exit."));
    parser.addOption(help);
    parser.addOption(version);
    for (const QtOption& option : qtOptions) {
        parser.addOption(QCommandLineOption(
            QString::fromLatin1(option.name), QString::fromLatin1(option.description),
            option.valueName != nullptr ? QString::fromLatin1(option.valueName) : QString()));
    }
    // Qt's -reverse mirrors layouts, and the form places its controls by coordinates, which it
    // does not mirror: accepted as Qt accepts it, and not offered.
    QCommandLineOption reverse(QStringLiteral("reverse"));
    reverse.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(reverse);

    const QString name = QString::fromStdString(program.Name);
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            Refuse(QStringLiteral("unknown option '%1'").arg(AsTyped(arguments, unknown.front())),
                   program);
        }
        // Qt's own sentence, such as "Missing value after '-platform'.", without its full stop.
        QString error = parser.errorText();
        error.chop(error.endsWith(u'.') ? 1 : 0);
        if (!error.isEmpty()) {
            error[0] = error[0].toLower();
        }
        Refuse(error, program);
    }
    if (parser.isSet(help)) {
        // Qt names the program only once an application object exists, which needs a display.
        QString text = parser.helpText();
        text.replace(0, text.indexOf(u'\n'), QStringLiteral("Usage: %1 [options]").arg(name));
        if (!program.Keys.empty()) {
            text += QStringLiteral("\nKeys in the window:\n");
            for (const QString& line :
                 QString::fromStdString(program.Keys).split(u'\n', Qt::SkipEmptyParts)) {
                text += QStringLiteral("  ") + line + u'\n';
            }
        }
        if (!program.BugReport.empty()) {
            text += QStringLiteral("\nReport bugs to: %1\n")
                        .arg(QString::fromStdString(program.BugReport));
        }
        if (!program.HomePage.empty()) {
            text += QStringLiteral("%1 home page: <%2>\n")
                        .arg(name, QString::fromStdString(program.HomePage));
        }
        Finish(text, stdout, 0);
    }
    if (parser.isSet(version)) {
        Finish(QStringLiteral("%1 %2\n%3")
                   .arg(name, QString::fromStdString(program.Version),
                        QString::fromStdString(program.Copyright)),
               stdout, 0);
    }
    if (!parser.positionalArguments().isEmpty()) {
        Refuse(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().front()),
               program);
    }
    std::optional<GeometryRequest> geometry;
    for (const std::string_view option : kGeometryOptions) {
        if (const QString text = parser.value(
                QString::fromLatin1(option.data(), static_cast<qsizetype>(option.size())));
            !text.isEmpty()) {
            geometry = ParseGeometry(text);
            if (!geometry) {
                Refuse(QStringLiteral("invalid geometry '%1' (give WIDTHxHEIGHT+X+Y, or a part of "
                                      "it, such as 600x400 or +20+30)")
                           .arg(text),
                       program);
            }
        }
    }
    return {parser.value(QStringLiteral("platform")), parser.value(QStringLiteral("display")),
            parser.value(QStringLiteral("platformpluginpath")), geometry};
}
