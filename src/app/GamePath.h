#pragma once
// How the pickers turn a chosen file into what the definition files refer
// to: a path below the mod's root with forward slashes, or an icon name.

#include <QString>

// Removes the first occurrence of baseFolder (case-sensitive, anywhere in
// chosenPath) and turns every backslash into a forward slash.
QString ToGamePath(const QString& chosenPath, const QString& baseFolder);

// The chosen material file's name without its folders, after removing the
// first ".mat" (case-sensitive) from the whole path.
QString iconName(const QString& chosenPath);
