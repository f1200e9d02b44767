// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Printers.h"

// Writes values as one line of text for GoogleTest, which picks the overload by the argument's
// type. The quotes round a QString make empty text and outer spaces visible, and the extra lines
// of a definition are joined with | to stay on one line. Text is passed on as UTF-8.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

void PrintTo(const AccessoryDefinition& d, std::ostream* os)
{
    *os << "{RootFolder=" << d.rootFolder.toStdString() << " AccType=" << d.accType.toStdString()
        << " AccName=" << d.accName.toStdString() << " MenuName=" << d.menuName.toStdString()
        << " MenuPrice=" << d.menuPrice << " MenuUnlock=" << d.menuUnlock << " MenuIcon=" << d.menuIcon.toStdString()
        << " MenuAftermarket=" << d.menuAftermarket << " MenuModel=" << d.menuModel.toStdString()
        << " UKEnabled=" << d.ukEnabled << " MenuUKModel=" << d.menuUkModel.toStdString()
        << " IncludeFile=" << d.includeFile.toStdString() << " ExtendSetting=["
        << d.extendSetting.join(u'|').toStdString() << "]}";
}

void PrintTo(const Finding& f, std::ostream* os)
{
    *os << '{' << f.field.toStdString() << ": " << f.text.toStdString() << '}';
}
