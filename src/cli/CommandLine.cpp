// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandLine.h"

#include <QRegularExpression>

namespace {

// Turns the words after the program's name into one CliRequest, and holds the usage and help
// texts. The first word picks the command; 'archive' goes to a parser of its own with other
// operand rules, and the other commands share one loop over the options. Both loops cut
// "--name=VALUE" with the same helper and store what they find in the request, which is returned
// by value, so no state is kept between calls. Rules between options are checked after the shared
// loop, when the order in which they were typed no longer matters. The first thing found wrong is
// thrown as a UsageError, so a caller gets a whole request or none.
QString quoted(const QString& text)
{
    // The quotes make an argument's ends visible in a message: an empty one shows as '' and a
    // trailing blank can be seen.
    return u'\'' + text + u'\'';
}

// An option with its value, from "--name VALUE" or "--name=VALUE".
struct Option {
    // Keeps its leading dashes, as in "--trucks", because the parsers compare it with the full
    // spelling and the messages show it that way.
    QString name;
    // No value means there was no '='. An empty string means "--name=" was typed, which counts as
    // a value given, so the next argument is not taken in its place.
    std::optional<QString> attached;
};

// Cuts at the first '=' only, so a value may hold more of them: "--output=a=b.scs" gives the name
// "--output" and the value "a=b.scs". It does not judge whether the option exists or may have a
// value; that is left to the caller.
Option splitOption(const QString& argument)
{
    // Only the long form is cut. An argument with a single dash comes back whole, so "-h=1" is a
    // name of its own and does not match "-h".
    if (argument.startsWith(QLatin1String("--"))) {
        const qsizetype equals = argument.indexOf(u'=');
        // The text starts with "--" here, so a '=' that is found stands at index 2 or later; the
        // test only rules out the -1 of "not found".
        if (equals > 0)
            return {argument.left(equals), argument.mid(equals + 1)};
    }
    // The value, if the option needs one, is then the next argument. Only the parsing loop can
    // fetch it, as it has to step its index past it.
    return {argument, std::nullopt};
}

// Used by both parsers, so that --lang takes the same codes and gives the same message for archive
// as for the other commands.
Language languageOption(const QString& code)
{
    const std::optional<Language> language = languageFromCode(code);
    // An unknown code ends the parse instead of falling back to a default, so a typing error does
    // not silently choose another language.
    if (!language)
        throw UsageError(QStringLiteral("option '--lang' takes ja or en, not %1").arg(quoted(code)));
    return *language;
}

// --size WxH, each side 1 to MaxPictureSide.
QSize pictureSizeOption(const QString& text)
{
    // The same limit is written as plain text in helpText(), under --size. A change here has to be
    // made there too.
    constexpr int MaxPictureSide = 8192;
    // Anchored at both ends, so signs, blanks and units do not match. At most five digits a side
    // keeps the numbers to 99999, which toInt() holds without overflow. Being static, the
    // expression is built once, at the first call.
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,5})[xX]([0-9]{1,5})$"));
    const QRegularExpressionMatch match = form.match(text);
    // A text of the wrong form becomes QSize(), whose sides are both -1, so the range test below
    // refuses it too and one message serves both cases. "1280x720" gives 1280 by 720; "1280" gives
    // -1 by -1.
    const QSize size = match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
    // Catches what the pattern lets through: "0x720" fails on the width and "8193x100" on the
    // upper limit. In the message the limit is filled in before the user's text, so a '%1' typed
    // by the user is not taken for a place to fill.
    if (size.width() < 1 || size.height() < 1 || size.width() > MaxPictureSide || size.height() > MaxPictureSide)
        throw UsageError(QStringLiteral("option '--size' takes WIDTHxHEIGHT, each 1 to %1 pixels, not %2")
                             .arg(MaxPictureSide)
                             .arg(quoted(text)));
    return size;
}

// archive ls ARCHIVE [FOLDER] | archive cat|model ARCHIVE PATH, with --lang.
CliRequest parseArchiveCommand(const QStringList& arguments)
{
    // A fresh request: parseCommandLine() hands over before it has stored anything in its own.
    // What archive does not set keeps the defaults of CliRequest.
    CliRequest request;
    // value() gives an empty string when the index is past the end, so a bare "archive" reaches
    // the message that names the three verbs instead of reading outside the list.
    const QString verb = arguments.value(1);
    if (verb == QLatin1String("ls"))
        request.command = CliCommand::ArchiveList;
    else if (verb == QLatin1String("cat"))
        request.command = CliCommand::ArchiveRead;
    else if (verb == QLatin1String("model"))
        request.command = CliCommand::ArchiveModel;
    else if (verb.isEmpty())
        throw UsageError(QStringLiteral("'archive' needs 'ls', 'cat' or 'model'"));
    else
        throw UsageError(QStringLiteral("unknown archive command %1").arg(quoted(verb)));

    // Operands are gathered first and counted after the loop, so options may stand before, between
    // or after them: "ls --lang en a.scs def" and "ls a.scs def --lang en" give the same request.
    QStringList operands;
    bool optionsEnded = false;
    // Starts at 2, as index 0 is "archive" itself and index 1 the verb. The body moves i on by one
    // more when --lang takes its value from the next argument.
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!optionsEnded && argument == QLatin1String("--")) {
            // The first "--" is dropped and everything after it is an operand, even a second "--".
            // That is how an archive whose name begins with '-' can be given.
            optionsEnded = true;
        } else if (optionsEnded || !argument.startsWith(u'-') || argument == QLatin1String("-")) {
            // A single "-" counts as an operand, not as an option without a name.
            operands.append(argument);
        } else if (const Option option = splitOption(argument); option.name == QLatin1String("--lang")) {
            // The option declared in the condition above stays in scope in the branches that
            // follow, so the argument is split once. This test must come before arguments[++i]
            // below, which would read past the end when --lang is the last word.
            if (!option.attached && i + 1 >= arguments.size())
                throw UsageError(QStringLiteral("option '--lang' needs a value"));
            // An attached value leaves i alone; otherwise ++i takes the next argument and keeps
            // the loop from reading it again as an operand.
            request.language = languageOption(option.attached ? *option.attached : arguments[++i]);
        } else if (option.name == QLatin1String("--help") || option.name == QLatin1String("-h")) {
            // Help wins at once: later arguments are not looked at and the operands not counted,
            // so "archive cat --help" gives the help and not a complaint about a missing archive.
            // An error in an earlier argument has been thrown by then.
            request.command = CliCommand::Help;
            return request;
        } else {
            // --lang and --help are the only options here. Those of the other commands, such as
            // --game, end up in this message.
            throw UsageError(QStringLiteral("unknown option %1 for archive %2").arg(quoted(option.name), verb));
        }
    }
    // Also the index of the first operand too many, which the message below relies on: for "ls
    // a.scs def extra", operands[2] is "extra".
    const qsizetype most = 2;
    // Only ls can do without a path, since its folder is optional; cat and model need the file to
    // read.
    const qsizetype least = request.command == CliCommand::ArchiveList ? 1 : 2;
    // With least at 2 there are two ways to fall short: no operand at all, or an archive without a
    // path. The message tells them apart by whether the list is empty.
    if (operands.size() < least)
        throw UsageError(operands.isEmpty() ? QStringLiteral("no archive given")
                                            : QStringLiteral("no path inside the archive given"));
    if (operands.size() > most)
        throw UsageError(QStringLiteral("unexpected argument %1").arg(quoted(operands[most])));
    // The count above guarantees that operands[0] exists. An empty name can still come from the
    // shell, for instance from a variable that was not set.
    if (operands[0].isEmpty())
        throw UsageError(QStringLiteral("the archive name is empty"));
    request.archive = operands[0];
    // For ls without a folder this is an empty string, which stands for the default the help text
    // gives, the root.
    request.archivePath = operands.value(1);
    return request;
}

} // namespace

// The synopsis alone, kept apart from helpText(), which begins with it. It is plain text with no
// link to the parser: an option added to parseCommandLine() or parseArchiveCommand() has to be
// written in here by hand.
QString usageText()
{
    return QStringLiteral(
        "Usage: trinketeer-cli generate [--trucks FILE]... [--keep-existing] [--dry-run] [--strict]\n"
        "                               [--remove-stale] [--only-with-type] PROJECT\n"
        "       trinketeer-cli check    [--trucks FILE]... PROJECT\n"
        "       trinketeer-cli preview  [--trucks FILE]... [--truck ID] PROJECT\n"
        "       trinketeer-cli pack     [--output FILE] [--install] [--mod-folder DIR] [--replace-manifest]\n"
        "                               [--strict] [--list] [--as-is]\n"
        "                               [--generate [--trucks FILE]... [--remove-stale]]\n"
        "                               PROJECT\n"
        "       trinketeer-cli accessories PROJECT\n"
        "       trinketeer-cli import   [--output PROJECT.trnprj] [--into DIR] [--game ets2|ats] MOD\n"
        "       trinketeer-cli trucks   [--game ets2|ats] [--game-folder DIR] [--mod-folder DIR] [--names] [--types]\n"
        "       trinketeer-cli archive ls ARCHIVE [FOLDER]\n"
        "       trinketeer-cli archive cat ARCHIVE PATH\n"
        "       trinketeer-cli archive model ARCHIVE PATH\n"
        "       trinketeer-cli cabin    [--trucks FILE]... PROJECT\n"
        "       trinketeer-cli cabin    --truck ID [--accessory NAME] [--variant V] --png FILE [--size WxH] PROJECT\n"
        "       trinketeer-cli --help | --version\n"
        "generate, check, preview, pack and cabin also take --game ets2|ats, --game-folder DIR and --mod-folder DIR;\n"
        "generate, check, preview and pack take --accessory NAME (repeatable) to act on the named accessories only.\n");
}

QString helpText()
{
    // Names, defaults and limits below are repeated by hand from the code that applies them, so a
    // change there needs one here. The text is one literal joined from its lines, and each needs
    // its own "\n". The option column starts at the same place throughout, and continued lines are
    // indented to match it.
    return usageText()
        + QStringLiteral("\n"
                         "Writes the accessory definition files of a Trinketeer project (.trnprj)\n"
                         "exactly as the window's execute button does, without a window.\n"
                         "\n"
                         "Commands:\n"
                         "  generate          write the definition file of every truck of the list,\n"
                         "                    def/vehicle/truck/<truck>/accessory/<type>/<name>.sii below\n"
                         "                    the base folder; with a picture for the icon, also the\n"
                         "                    icon's three files material/ui/accessory/<icon>.mat, .tobj\n"
                         "                    and .dds; with translations of the name, also the 43\n"
                         "                    locale files locale/<lang>/local_module.<key>.sii (<key>:\n"
                         "                    made of the internal name and the type, joined by _x_).\n"
                         "                    What the checks find is printed to standard error first;\n"
                         "                    a file that already holds the bytes it would get is left\n"
                         "                    as it is ('unchanged PATH')\n"
                         "  check             check the project and the truck list as a run would, and\n"
                         "                    print each finding as a line 'warning: TEXT'; write nothing\n"
                         "  preview           print the definition file of one truck to standard output\n"
                         "  pack              write the mod's manifest.sii, mod_description.txt and\n"
                         "                    mod_icon.jpg into the base folder, then pack the base\n"
                         "                    folder into one .scs archive on every core; prints 'wrote\n"
                         "                    PATH' for each file written, 'removed PATH' for a root file\n"
                         "                    an earlier pack wrote that the mod details no longer give,\n"
                         "                    'skipped NAME: REASON' for each one left out, then 'packed\n"
                         "                    N files into PATH'. The package holds every accessory of\n"
                         "                    the project. Refuses (exit 1) when a definition file\n"
                         "                    holds other values than generate would write now (unless\n"
                         "                    --as-is; the version in its first line does not count;\n"
                         "                    with --accessory, only the named accessories' files are\n"
                         "                    compared, and --generate writes only theirs),\n"
                         "                    or when a path the definitions name is in the base\n"
                         "                    folder but left out;\n"
                         "                    a path neither the package nor the game (--game-folder)\n"
                         "                    holds is a warning\n"
                         "  accessories       list the project's accessories, one a line: file name,\n"
                         "                    slot, unit kind, trucks (every, only: IDS, all but: IDS)\n"
                         "                    and how many values it sets per truck, separated by tabs\n"
                         "  import            make a new project of an existing mod: a mod folder (the\n"
                         "                    project's base folder) or a packed .scs (zip or HashFS),\n"
                         "                    unpacked file for file into --into DIR first. Its\n"
                         "                    accessory definitions become accessories (one per file\n"
                         "                    name and slot, the value most trucks share as the\n"
                         "                    accessory's), its @@key@@ names are read through its own\n"
                         "                    locale files, which a later run never rewrites, and its\n"
                         "                    manifest.sii gives the mod details and is kept. Prints\n"
                         "                    what was read and everything not carried, then 'wrote\n"
                         "                    PROJECT'. Changes nothing in the mod\n"
                         "  trucks            print the trucks of the installed game, one id a line in\n"
                         "                    byte order (a truck list); warnings about archives that\n"
                         "                    could not be read go to standard error. Without folder\n"
                         "                    options it reads the folders chosen in the settings\n"
                         "                    file (Trinketeer.ini, [Trucks]), else the game and its\n"
                         "                    mods looked up\n"
                         "  archive ls        list a folder of a game archive (.scs: HashFS or zip) or\n"
                         "                    of an unpacked mod folder; sub-folders end with '/'\n"
                         "                    (default FOLDER: the root, which some archives do not list)\n"
                         "  archive cat       write the bytes of one file of the archive to standard output\n"
                         "  archive model     print what a model of the game (.pmd and the .pmg beside it)\n"
                         "                    holds: parts, looks, variants and the parts each shows,\n"
                         "                    pieces, the box and every locator\n"
                         "  cabin             print where the accessory sits in the cabin of every truck\n"
                         "                    of the run and what keeps it from sitting well there, as\n"
                         "                    'warning: TEXT' lines; the files are looked up as the game\n"
                         "                    sees them with the mod: the base folder, then the game\n"
                         "                    (--game-folder) and its DLCs. With --png, draws the\n"
                         "                    accessory highlighted at its place in one truck's cabin\n"
                         "                    instead, seen from the driver's seat, into a PNG file\n"
                         "\n"
                         "Options:\n"
                         "  --trucks FILE     read the truck list from FILE; repeat it to join lists in\n"
                         "                    order (default: the project's game's lists, Trucks.txt and\n"
                         "                    UserTrucks.txt for ETS2, TrucksATS.txt and UserTrucksATS.txt\n"
                         "                    for ATS, from the program's folder, or for an installed copy\n"
                         "                    from the user's ~/.config/trinketeer)\n"
                         "  --accessory NAME  act on this accessory only (its file name, or SLOT/NAME);\n"
                         "                    repeat it for more (default: every accessory)\n"
                         "  --game ets2|ats   the game (default: the project's; trucks: ets2)\n"
                         "                    generate, check and preview take their trucks as the\n"
                         "                    window does: from the source the settings file\n"
                         "                    (Trinketeer.ini, [Trucks]) chooses for the game, the\n"
                         "                    truck lists or the installed game. With the game, its\n"
                         "                    trucks come first, then the --trucks files or else the\n"
                         "                    user's list, and each truck is checked for the\n"
                         "                    accessory type. The two options below choose the game\n"
                         "                    instead, each replacing its part of the saved choice\n"
                         "  --game-folder DIR the installed game's folder (default: the saved one, or\n"
                         "                    found in Steam's libraries, Flatpak's and Snap's too);\n"
                         "                    pack looks there for the paths the definitions name that\n"
                         "                    the package does not hold\n"
                         "  --mod-folder DIR  read the mods too: the mod folder's (.scs, .zip,\n"
                         "                    folders), then the game's Steam Workshop items (default\n"
                         "                    mod folder: the saved one, or the game's own, also in\n"
                         "                    a Proton prefix); pack: only with --generate, and it is\n"
                         "                    also where --install copies to\n"
                         "  --names           trucks: add a tab and the truck's name\n"
                         "  --types           trucks: add a tab and its accessory types, joined by ','\n"
                         "  --keep-existing   leave every existing file of the run as it is: definition,\n"
                         "                    icon and locale files alike\n"
                         "  --dry-run         write nothing; print what would be written\n"
                         "  --strict          write nothing when the checks find anything (pack: pack\n"
                         "                    nothing when its checks warn)\n"
                         "  --remove-stale    once the run completed, remove the files an earlier run of\n"
                         "                    this project file wrote that this run no longer makes\n"
                         "                    (those of another internal name or type, and with\n"
                         "                    --only-with-type those of the trucks left out): only\n"
                         "                    definition, icon and locale files still as written (or\n"
                         "                    definitions still carrying Trinketeer's first line and\n"
                         "                    that unit), that no definition in the base folder names,\n"
                         "                    never outside it; without it they are named in a\n"
                         "                    warning and kept\n"
                         "  --only-with-type  write only the trucks that the installed game has with a\n"
                         "                    folder for the accessory type; print 'left out ID' for\n"
                         "                    each other one (the game must be the source)\n"
                         "  --truck ID        the truck to preview (default: the first of the list);\n"
                         "                    cabin --png: the truck whose cabin is drawn\n"
                         "  --accessory NAME  cabin --png: the accessory by its internal name (default:\n"
                         "                    the project's)\n"
                         "  --variant V       cabin --png: the cabin's variant to draw (default: the\n"
                         "                    one its first cabin unit names; a unit whose cabin has V\n"
                         "                    otherwise)\n"
                         "  --png FILE        cabin: write the picture of the cabin to FILE\n"
                         "  --size WxH        cabin --png: the picture's size in pixels, each side\n"
                         "                    1 to 8192 (default: 1280x720)\n"
                         "  --into DIR        import: the folder a packed mod is unpacked into; new or\n"
                         "                    empty, it becomes the project's base folder\n"
                         "  --output FILE     the archive to write (default: the base folder's name\n"
                         "                    with .scs, beside the base folder); import: the project\n"
                         "                    file to write, which must not exist (default: the base\n"
                         "                    folder's name with .trnprj, beside it)\n"
                         "  --install         copy the archive into the game's mod folder (--mod-folder,\n"
                         "                    default: the game's mod folder saved in the settings\n"
                         "                    file, which the mod details and the Trucks dialog share,\n"
                         "                    else the game's own when it is there), replacing a file\n"
                         "                    of the same name\n"
                         "  --list            pack: print 'would pack NAME' for each file that would go\n"
                         "                    in and 'skipped NAME: REASON' for each that would stay out;\n"
                         "                    write nothing\n"
                         "  --generate        pack: write the definition files as generate does (with\n"
                         "                    --trucks, --game, --game-folder, --mod-folder and\n"
                         "                    --remove-stale as generate takes them), then pack\n"
                         "  --as-is           pack: pack the definition files as they are, also those\n"
                         "                    whose values differ from what generate would write now\n"
                         "                    (a file tuned by hand), with a warning naming each\n"
                         "  --replace-manifest\n"
                         "                    replace a manifest.sii that was not written by packing\n"
                         "                    (default: keep it and pack it as it is)\n"
                         "  --lang ja|en      the language of the messages and the trucks' names, for\n"
                         "                    every command (default: the system's); the file lines and\n"
                         "                    the summary never change\n"
                         "  --help            print this text\n"
                         "  --version         print the version\n"
                         "\n"
                         "Exit status: 0 when the run completed (check: nothing found), 1 when it was\n"
                         "refused, stopped by an error, or refused by --strict (check: something found;\n"
                         "trucks: no game, or no archive of it could be read; archive: the archive or the\n"
                         "path cannot be read), 2 for a usage error.\n");
}

// Expects the arguments without the program's name, so index 0 is the command. It checks form and
// combinations only: no file is opened, and whether the project or a folder exists is left to the
// command that runs.
CliRequest parseCommandLine(const QStringList& arguments)
{
    // Has to come before first(), which must not be called on an empty list.
    if (arguments.isEmpty())
        throw UsageError(QStringLiteral("no command given"));

    CliRequest request;
    // A reference into the caller's list, which is not changed here, so it stays valid for the
    // messages at the end that name the command.
    const QString& first = arguments.first();
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        // Words after a leading --help are not read, so they cannot cause an error.
        request.command = CliCommand::Help;
        return request;
    }
    // Known only as the first word. After a command, "--version" falls through the option chain
    // and is refused as unknown.
    if (first == QLatin1String("--version")) {
        request.command = CliCommand::Version;
        return request;
    }
    // The command must come first, ahead of its options: "--lang ja check" is refused as an
    // unknown option '--lang', while "check --lang ja" is read. Names are compared whole and with
    // their case, so "Check" or "gen" does not match.
    if (first == QLatin1String("generate"))
        request.command = CliCommand::Generate;
    else if (first == QLatin1String("check"))
        request.command = CliCommand::Check;
    else if (first == QLatin1String("preview"))
        request.command = CliCommand::Preview;
    else if (first == QLatin1String("pack"))
        request.command = CliCommand::Pack;
    else if (first == QLatin1String("trucks"))
        request.command = CliCommand::Trucks;
    else if (first == QLatin1String("cabin"))
        request.command = CliCommand::Cabin;
    else if (first == QLatin1String("accessories"))
        request.command = CliCommand::Accessories;
    else if (first == QLatin1String("import"))
        request.command = CliCommand::Import;
    else if (first == QLatin1String("archive"))
        return parseArchiveCommand(arguments);
    else if (first.startsWith(u'-'))
        throw UsageError(QStringLiteral("unknown option %1").arg(quoted(first)));
    else
        throw UsageError(QStringLiteral("unknown command %1").arg(quoted(first)));

    // These decide which options the chain below accepts. They are taken once, since the command
    // changes after this only for --help, which returns at once.
    const bool generate = request.command == CliCommand::Generate;
    const bool pack = request.command == CliCommand::Pack;
    const bool trucks = request.command == CliCommand::Trucks;
    const bool listing = request.command == CliCommand::Accessories;
    const bool importing = request.command == CliCommand::Import;
    // Optional, to keep "not given" apart from "given but empty", as in generate "", which gets a
    // message of its own after the loop.
    std::optional<QString> project;
    bool optionsEnded = false;
    // The lambdas below hold i by reference and step it over a value they take, so one pass may
    // use up two arguments.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // "--" lets a project file name begin with '-'.
        if (!optionsEnded && argument == QLatin1String("--")) {
            // Only the first "--" is swallowed; a later one is taken as the project's name.
            optionsEnded = true;
            continue;
        }
        // The same test for a plain argument as in parseArchiveCommand(), including the single
        // "-". The two should change together.
        if (optionsEnded || !argument.startsWith(u'-') || argument == QLatin1String("-")) {
            if (trucks)
                throw UsageError(
                    QStringLiteral("unexpected argument %1: trucks takes no project").arg(quoted(argument)));
            // Tests whether one was given, not whether it holds text, so an empty first name
            // followed by a second is refused here too.
            if (project)
                throw UsageError(
                    QStringLiteral("unexpected argument %1: give one %2")
                        .arg(quoted(argument), importing ? QStringLiteral("mod") : QStringLiteral("project file")));
            // For import this is the mod's path; runImport() reads it from the same field of the
            // request.
            project = argument;
            continue;
        }

        // A copy that the lambdas below refer to, made anew for each argument, so its name is
        // still right for messages after i has moved on.
        const Option option = splitOption(argument);
        // Gets the option's value, attached or from the next argument. Call it once per option, as
        // each call without an attached value uses up another argument. The next argument is taken
        // whatever it looks like: "--trucks --strict" reads a list file named "--strict".
        auto value = [&]() -> QString {
            if (option.attached)
                return *option.attached;
            // Reached only without an attached value. It guards the arguments[++i] below when the
            // option is the last word.
            if (i + 1 >= arguments.size())
                throw UsageError(QStringLiteral("option %1 needs a value").arg(quoted(option.name)));
            return arguments[++i];
        };
        // For paths where an empty string in the request already means "not given". runImport(),
        // for example, reads an empty output as "use the default path", so "--output=" would
        // otherwise pass unnoticed.
        auto path = [&]() {
            QString text = value();
            if (text.isEmpty())
                throw UsageError(QStringLiteral("option %1 needs a path, not an empty value").arg(quoted(option.name)));
            return text;
        };
        // Checks and sets in one step, as the result is assigned straight to the switch. Without
        // the check, "--strict=no" would turn strict on.
        auto flag = [&]() {
            if (option.attached)
                throw UsageError(QStringLiteral("option %1 takes no value").arg(quoted(option.name)));
            return true;
        };

        // Stands before the rules of each command, so --help works after any command handled here,
        // import and accessories included, which refuse most other options.
        if (option.name == QLatin1String("--help") || option.name == QLatin1String("-h")) {
            request.command = CliCommand::Help;
            return request;
        }
        // A folder option given empty would silently mean "look it up".
        auto folder = [&]() {
            // Kept in a local since value() may move the index; a second call for the return would
            // take the following argument.
            const QString given = value();
            if (given.isEmpty())
                throw UsageError(QStringLiteral("option %1 needs a folder").arg(quoted(option.name)));
            return given;
        };

        // The order of this chain matters. Import's own options come first, then everything but
        // --game and --lang is refused for it; without that refusal "import --accessory x" would
        // reach the shared branch below and be accepted. The accessories command is handled
        // likewise and keeps only --lang. The later tests name the commands an option belongs to,
        // so one used with the wrong command falls to the last branch, which names both.
        if (importing && option.name == QLatin1String("--output"))
            request.output = path();
        else if (importing && option.name == QLatin1String("--into"))
            request.into = path();
        else if (importing && option.name != QLatin1String("--game") && option.name != QLatin1String("--lang"))
            throw UsageError(QStringLiteral("unknown option %1 for %2").arg(quoted(option.name), first));
        else if (option.name == QLatin1String("--trucks") && !trucks && !listing)
            request.truckFiles.append(value());
        else if (option.name == QLatin1String("--accessory") && !trucks && !listing)
            request.accessories.append(value());
        else if (listing && option.name != QLatin1String("--lang"))
            throw UsageError(QStringLiteral("unknown option %1 for %2").arg(quoted(option.name), first));
        else if (option.name == QLatin1String("--game")) {
            // Kept apart from the result because the message needs the text as typed. When --game
            // is repeated the last one counts, as with the other options that hold one value;
            // --trucks and --accessory add to a list instead.
            const QString code = value();
            request.game = gameFromCode(code);
            // An unknown code leaves the field empty, which would look the same as no --game at
            // all, so it has to be refused here.
            if (!request.game)
                throw UsageError(QStringLiteral("option '--game' takes ets2 or ats, not %1").arg(quoted(code)));
        } else if (option.name == QLatin1String("--game-folder"))
            request.gameFolder = folder();
        else if (option.name == QLatin1String("--mod-folder"))
            request.modFolder = folder();
        else if (option.name == QLatin1String("--names") && trucks)
            request.names = flag();
        else if (option.name == QLatin1String("--types") && trucks)
            request.types = flag();
        else if (option.name == QLatin1String("--lang"))
            request.language = languageOption(value());
        else if (option.name == QLatin1String("--truck")
                 && (request.command == CliCommand::Preview || request.command == CliCommand::Cabin))
            request.truck = value();
        else if (option.name == QLatin1String("--variant") && request.command == CliCommand::Cabin)
            request.variant = value();
        else if (option.name == QLatin1String("--png") && request.command == CliCommand::Cabin)
            request.png = path();
        else if (option.name == QLatin1String("--size") && request.command == CliCommand::Cabin)
            request.pictureSize = pictureSizeOption(value());
        else if (option.name == QLatin1String("--keep-existing") && generate)
            request.keepExisting = flag();
        else if (option.name == QLatin1String("--dry-run") && generate)
            request.dryRun = flag();
        else if (option.name == QLatin1String("--strict") && (generate || pack))
            request.strict = flag();
        else if (option.name == QLatin1String("--remove-stale") && (generate || pack))
            request.removeStale = flag();
        else if (option.name == QLatin1String("--only-with-type") && generate)
            request.onlyWithType = flag();
        else if (option.name == QLatin1String("--output") && pack)
            request.output = path();
        else if (option.name == QLatin1String("--install") && pack)
            request.install = flag();
        else if (option.name == QLatin1String("--replace-manifest") && pack)
            request.replaceManifest = flag();
        else if (option.name == QLatin1String("--generate") && pack)
            request.generate = flag();
        else if (option.name == QLatin1String("--list") && pack)
            request.list = flag();
        else if (option.name == QLatin1String("--as-is") && pack)
            request.asIs = flag();
        else
            throw UsageError(QStringLiteral("unknown option %1 for %2").arg(quoted(option.name), first));
    }

    // Leaves before the project is asked for. The rules further down concern pack and cabin only,
    // so nothing that applies to trucks is skipped.
    if (trucks)
        return request;
    // Missing and empty share a message here, and it must come before the two general tests, which
    // would speak of a project file to someone importing a mod.
    if (importing && (!project || project->isEmpty()))
        throw UsageError(QStringLiteral("no mod given: a mod folder or .scs"));
    // From here on the project may be dereferenced; the test that follows and the assignment at
    // the end rely on it.
    if (!project)
        throw UsageError(QStringLiteral("no project file given"));
    if (project->isEmpty())
        throw UsageError(QStringLiteral("the project file name is empty"));
    // --accessory is let through without --generate, because pack still uses it to choose which
    // files are compared with the project's values.
    if (pack && !request.generate) {
        // What only a run takes would be silently ignored.
        if (!request.truckFiles.isEmpty())
            throw UsageError(QStringLiteral("option '--trucks' of pack is for --generate"));
        if (request.removeStale)
            throw UsageError(QStringLiteral("option '--remove-stale' of pack is for --generate"));
    }
    // The two contradict each other: --generate rewrites the very files that --as-is wants left
    // alone. runPack() looks at generate first, so --as-is would have no effect.
    if (pack && request.asIs && request.generate)
        throw UsageError(QStringLiteral("option '--as-is' packs the definition files as they are; "
                                        "it cannot go with --generate"));
    // In runPack() the definition files are generated before the listing, so that pair would write
    // after all, and the listing returns before the install step. If both are given with --list,
    // the message names --generate.
    if (pack && request.list && (request.generate || request.install))
        throw UsageError(QStringLiteral("option '--list' writes nothing; it cannot go with %1")
                             .arg(request.generate ? QStringLiteral("--generate") : QStringLiteral("--install")));

    if (request.command == CliCommand::Cabin) {
        // The picture's options mean nothing to the findings alone.
        const bool pictureOption
            = request.truck || !request.variant.isEmpty() || request.pictureSize != CliRequest().pictureSize;
        // A truck counts as given even when empty, a variant only when it has text. The size is
        // compared with that of a new request, so naming the default size is the same as not
        // naming one.
        if (request.png.isEmpty() && pictureOption)
            throw UsageError(QStringLiteral("options '--truck', '--variant' and '--size' of cabin "
                                            "are for the picture: give '--png FILE'"));
        // Several accessories are fine without --png, where the findings of each can be printed.
        // None is fine too: the picture then has the default the help text gives.
        if (!request.png.isEmpty() && request.accessories.size() > 1)
            throw UsageError(QStringLiteral("the picture shows one accessory: give '--accessory' once"));
        // The picture shows a single cabin, and this command does not fall back to the first truck
        // of the list as preview does, so the truck must be named.
        if (!request.png.isEmpty() && !request.truck)
            throw UsageError(QStringLiteral("option '--png' needs '--truck ID': the truck whose cabin is drawn"));
    }

    // Stored last, so a request with a project in it has passed all the checks above.
    request.project = *project;
    return request;
}
