// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a window may take of the screen it opens on, so that no box or dialog
// runs off a small screen, and the breaks that let a long path or list wrap.

#include <QRect>
#include <QString>

class QWidget;

// The part of the screen a window of owner opens on (the primary screen
// without an owner) that its contents may fill: the available area less room
// for the frame and title bar the window system adds.
QRect roomFor(const QWidget* owner);

// The text with a break chance (a zero-width space) after the separators of
// every run without blanks longer than longestRun characters (a path, a list
// without spaces), and every longestRun characters where a run has none, so
// that a wrapping label can wrap it at any width.
QString breakableText(const QString& text, int longestRun = 32);

// Shrinks the window to the room it has and moves it wholly into it.
void keepOnScreen(QWidget* window, const QWidget* owner);
