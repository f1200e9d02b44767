// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The checks before a run of the icon field (part of checkDefinition): an
// empty icon; without a picture, the icon's .mat below the base folder;
// with one, the picture and the paths of the files the run makes of it.

#include "definition/AccessoryDefinition.h"
#include "definition/DefinitionPaths.h"
#include "definition/Finding.h"

#include <QList>
#include <QString>

// field is the icon's name in AccessoryDefinition's terms (MenuIcon), named
// the field as a finding names it ("icon (MenuIcon)"). A picture that cannot
// be read is a finding of IconPictureField (DefinitionChecks.h).
QList<Finding> checkIconField(const AccessoryDefinition& def, const QString& field, const QString& named,
                              const PathRules& rules);
