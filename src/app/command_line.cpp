// SPDX-FileCopyrightText: 2026 Vantorel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/command_line.h"

#include <QCommandLineParser>
#include <QStringList>
#include <cstdio>
#include <string>

#include "kept/state_file.h"
#include "version.h"

namespace app {
namespace {

const char* const Usage = "Usage: vantorel [--fresh] [--help] [--version]\n";

// The toolkit's command-line options, which it takes out of the arguments itself: those that
// take a value, and those that stand alone. Either may be written with one dash or two.
constexpr const char* ToolkitWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "session", "style", "stylesheet", "display", "geometry", "name", "title"};
constexpr const char* ToolkitAlone[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// The program's own options, as the parser names them. They are taken only as the help writes
// them: the parser would read -fresh or --h as the same.
bool ownOption(const QString& name)
{
    return name == QLatin1String("fresh") || name == QLatin1String("h") || name == QLatin1String("help") ||
           name == QLatin1String("version");
}
bool writtenAsNamed(const QString& argument)
{
    return argument == QLatin1String("--fresh") || argument == QLatin1String("-h") ||
           argument == QLatin1String("--help") || argument == QLatin1String("--version");
}

void printHelp(const std::string& folder)
{
    const kept::StateFile file(folder);
    std::printf("%s\n"
                "  --fresh    start without the work kept from the last time; that work stays as it is\n"
                "             and this run's work is not kept\n"
                "  --help     show this text\n"
                "  --version  show the program's name and version\n\n"
                "The toolkit's own options (such as -platform, -style or -session) are taken too.\n\n"
                "A second start brings the running program's launcher to the front.\n\n",
                Usage);
    if (folder.empty())
        std::printf("Your work cannot be kept: neither XDG_STATE_HOME nor HOME names a folder.\n");
    else
        std::printf("Your work is kept from one run to the next in %s\n", file.path().c_str());
}

}  // namespace

CommandLine readCommandLine(int argc, const char* const* argv)
{
    QCommandLineParser parser;
    // A whole name after one dash, as the toolkit writes its options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({QCommandLineOption(QStringLiteral("fresh")),
                       QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}),
                       QCommandLineOption(QStringLiteral("version"))});
    for (const char* name : ToolkitWithValue)
        parser.addOption(QCommandLineOption(QLatin1String(name), QString(), QStringLiteral("value")));
    for (const char* name : ToolkitAlone)
        parser.addOption(QCommandLineOption(QLatin1String(name)));

    // Each argument is parsed alone, so that the first that answers or is refused decides
    // whatever follows it.
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const bool parsed = parser.parse({QString(), argument});
        // An unknown option, a word that is no option, or "--".
        if (parser.optionNames().isEmpty())
            return {CommandLine::Action::Refuse, false, i};
        const QString name = parser.optionNames().constFirst();
        if (ownOption(name)) {
            if (!writtenAsNamed(argument))
                return {CommandLine::Action::Refuse, false, i};
            if (name == QLatin1String("version"))
                return {CommandLine::Action::Version};
            if (name != QLatin1String("fresh"))
                return {CommandLine::Action::Help};
            line.fresh = true;
        } else if (!parsed && !argument.contains(QLatin1Char('='))) {
            // Alone, a toolkit option that takes a value misses it: it is the next argument,
            // and at the end there is none, which the toolkit ignores. (A value given with '='
            // to one that takes none is let pass too: the toolkit ignores that as well.)
            ++i;
        }
    }
    return line;
}

int answer(const CommandLine& line, const char* const* argv)
{
    switch (line.action) {
    case CommandLine::Action::Help:
        printHelp(kept::stateFolder());
        return 0;
    case CommandLine::Action::Version:
        std::printf("Vantorel %s\n"
                    "Copyright (C) 2026 Vantorel developers\n"
                    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
                    "This is free software: you are free to change and redistribute it.\n"
                    "There is NO WARRANTY, to the extent permitted by law.\n",
                    vantorel::Version);
        return 0;
    case CommandLine::Action::Refuse:
        std::fprintf(stderr, "vantorel: unknown option %s\n%s", argv[line.refused], Usage);
        return 2;
    case CommandLine::Action::Run:
        break;
    }
    return 0;
}

}  // namespace app
