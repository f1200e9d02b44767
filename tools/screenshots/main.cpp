// SPDX-License-Identifier: GPL-3.0-or-later
// trinketeer-screenshots: makes the README's pictures from the scenes in this
// folder, in Japanese (<name>.png) and English (<name>-en.png). Run it through
// make.sh, which gives it a private home named like a user's.
#include "Scene.h"
#include "StandInFolders.h"
#include "app/MessageBox.h"
#include "app/Startup.h"
#include "base/TrinketeerError.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

#include <cstdio>
#include <map>

// Picks the scenes, fills the home once, then calls each wanted scene in both languages and saves
// what it returns. The registry is already full when main() starts, since the scenes register
// during static initialisation. They all share one home in one process, so files a scene leaves
// behind are there for the next. A TrinketeerError from any step ends the run with exit code 1,
// and pictures saved before it stay.
std::map<QString, SceneFunction>& sceneRegistry();

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    setProgramIdentity();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Makes the README's pictures."));
    parser.addHelpOption();
    const QCommandLineOption shared(QStringLiteral("shared"), QStringLiteral("The stand-in games (…/shared/gamedata)."),
                                    QStringLiteral("dir"));
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("The shipped truck lists (data/)."),
                                  QStringLiteral("dir"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Where the pictures go (docs/)."),
                                 QStringLiteral("dir"));
    const QCommandLineOption list(QStringLiteral("list"), QStringLiteral("Lists the scenes."));
    parser.addOptions({shared, data, out, list});
    parser.addPositionalArgument(QStringLiteral("scene"), QStringLiteral("The scenes to make; all when none."));
    // process() ends the program itself on --help or an unknown option.
    parser.process(application);

    std::map<QString, SceneFunction>& scenes = sceneRegistry();
    // Answered before the folders are made, so listing also works in a home that is not empty.
    if (parser.isSet(list)) {
        for (const auto& [name, scene] : scenes)
            std::printf("%s\n", qPrintable(name));
        return 0;
    }
    QStringList wanted = parser.positionalArguments();
    if (wanted.isEmpty()) {
        for (const auto& [name, scene] : scenes)
            wanted.append(name);
    }
    try {
        makeStandInFolders(parser.value(shared), parser.value(data));
        for (const QString& name : wanted) {
            // Accepts the scene's name or its picture's: pack-done and pack_done both find the key
            // pack_done. A wrong name is noticed only when its turn comes, after the pictures
            // before it are written.
            const auto found = scenes.find(QString(name).replace(u'-', u'_'));
            if (found == scenes.end())
                throw TrinketeerError(QStringLiteral("no scene named %1 (--list lists them)").arg(name));
            for (const Language language : {Language::Japanese, Language::English}) {
                // Set before the scene runs, because the scene builds its window inside the call.
                useLanguage(language);
                const QImage picture = found->second(SceneContext{language});
                // The key pack_done gives pack-done.png in Japanese and pack-done-en.png in
                // English.
                const QString file = QDir(parser.value(out))
                                         .filePath(QString(found->first).replace(u'_', u'-')
                                                   + (language == Language::English ? QStringLiteral("-en.png")
                                                                                    : QStringLiteral(".png")));
                // save() creates no folders, so a missing output folder ends up here.
                if (!picture.save(file))
                    throw TrinketeerError(QStringLiteral("cannot write %1").arg(file));
                std::printf("wrote %s (%dx%d)\n", qPrintable(file), picture.width(), picture.height());
            }
        }
    } catch (const TrinketeerError& error) {
        std::fprintf(stderr, "trinketeer-screenshots: %s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
