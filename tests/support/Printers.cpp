// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Printers.h"

void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

void PrintTo(const AccessoryDefinition& d, std::ostream* os)
{
    *os << "{RootFolder=" << d.RootFolder.toStdString() << " AccType=" << d.AccType.toStdString()
        << " AccName=" << d.AccName.toStdString() << " MenuName=" << d.MenuName.toStdString()
        << " MenuPrice=" << d.MenuPrice << " MenuUnlock=" << d.MenuUnlock << " MenuIcon=" << d.MenuIcon.toStdString()
        << " MenuAftermarket=" << d.MenuAftermarket << " MenuModel=" << d.MenuModel.toStdString()
        << " UKEnabled=" << d.UKEnabled << " MenuUKModel=" << d.MenuUKModel.toStdString()
        << " IncludeFile=" << d.IncludeFile.toStdString() << " ExtendSetting=["
        << d.ExtendSetting.join(u'|').toStdString() << "]}";
}

void PrintTo(const Finding& f, std::ostream* os)
{
    *os << '{' << f.field.toStdString() << ": " << f.text.toStdString() << '}';
}
