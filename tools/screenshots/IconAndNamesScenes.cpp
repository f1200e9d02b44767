// SPDX-License-Identifier: GPL-3.0-or-later
// What the player sees: the icon made from the stand-in's picture beside its
// field, and the translations table of the name.
#include "Scene.h"
#include "app/MainWindow.h"
#include "app/StartupEnvironment.h"

#include <QPushButton>

#include <memory>

namespace {

// The stand-in project with its picture as the icon and a few translations.
std::unique_ptr<MainWindow> windowWithIconAndNames()
{
    StartupEnvironment environment;
    environment.programFolder = standIn().programFolder;
    auto window = std::make_unique<MainWindow>(environment);
    window->show();
    window->session().open(standIn().project);
    AccessoryDefinition def = window->session().definition();
    def.iconPicture = standIn().picture;
    def.localizedNames = {{QStringLiteral("de_de"), QStringLiteral("Enten-Glücksbringer")},
                          {QStringLiteral("en_gb"), QStringLiteral("Duck charm")},
                          {QStringLiteral("en_us"), QStringLiteral("Duck charm")},
                          {QStringLiteral("fr_fr"), QStringLiteral("Porte-bonheur canard")},
                          {QStringLiteral("nl_nl"), QStringLiteral("Eendenbedeltje")}};
    window->setDefinition(def);
    settle(300);
    return window;
}

} // namespace

SCENE(icon_beside_field)
{
    const auto window = windowWithIconAndNames();
    return childOf<QWidget>(window.get(), "menuGroup")->grab().toImage();
}

SCENE(translations_dialog)
{
    const auto window = windowWithIconAndNames();
    return grabModal([&] { childOf<QPushButton>(window.get(), "translationsButton")->click(); });
}
