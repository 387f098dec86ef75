// How the windows show texts whose lines end with a carriage return.
#pragma once

#include <QString>

namespace TexteAffiche {
// Qt breaks label lines at a line feed only; each carriage return (alone or before a line
// feed) becomes one line break, so the text reads on screen as it was written.
inline QString avecSautsDeLigne(QString texte) {
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texte.replace(u'\r', u'\n');
    return texte;
}
} // namespace TexteAffiche
