// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a project keeps of what the player sees beyond the thirteen values:
// the icon's picture ([Icon] Picture), the name per language ([Names]) and
// the mod's description per language ([Mod]). Each is written only when it
// holds something, or to empty a key the file already has, so that a
// project without them keeps its bytes and an older file reads as before.

#include "definition/AccessoryDefinition.h"
#include "definition/ModDetails.h"
#include "storage/KeyValueFile.h"

// The project file is store.path(): a picture below its folder is kept
// relative to it, so that a project folder can move; any other is kept
// whole. Both forms are read.
void readIconAndNames(const KeyValueFile& store, AccessoryDefinition& def);
void writeIconAndNames(KeyValueFile& store, const AccessoryDefinition& def);

void readLanguageDescriptions(const KeyValueFile& store, ModDetails& mod);
void writeLanguageDescriptions(KeyValueFile& store, const ModDetails& mod);
