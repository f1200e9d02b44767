// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Help → the guide: the copy installed with the program, which opens
// offline, else the guide on the web.

#include <QUrl>

// The guide installed with a program in programFolder (its executable's
// folder): share/doc/trinketeer/guide.md beside bin/ (Linux, the Windows
// installer), or guide.md beside the executable (the portable zip); empty
// when there is none.
QString installedGuide(const QString& programFolder);

// What Help opens: the installed copy when there is one, else the web page.
QUrl guideUrl(const QString& programFolder);
