#include "app/shell/Fonts.hpp"

#include <QFontDatabase>
#include <QStringList>

namespace pelora {
namespace {

// The faces that can stand in for 宋体, best first.
const QStringList& songStandIns() {
    static const QStringList names = {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("宋体"),
                                      QStringLiteral("Noto Serif CJK"), QStringLiteral("AR PL UMing CN"),
                                      QStringLiteral("serif")};
    return names;
}

// The first stand-in the system has, alone: Qt looks every further name of a
// list up as a fallback the first time the font is used (a fontconfig sort of
// all the system's faces), whereas a glyph the one face lacks is found in
// another face anyway. Without any of them the whole list is left to Qt.
QStringList songFamilies() {
    static const QStringList families = [] {
        for (const QString& name : songStandIns()) {
            if (QFontDatabase::hasFamily(name)) {
                return QStringList{name};
            }
        }
        return songStandIns();
    }();
    return families;
}

} // namespace

QString songStandIn() {
    const QStringList& families = songFamilies();
    return families.size() == 1 ? families.first() : QString();
}

QStringList songDocumentFamilies() {
    QStringList families = songFamilies();
    if (!families.contains(QStringLiteral("宋体"))) {
        families.insert(1, QStringLiteral("宋体"));
    }
    return families;
}

QFont songFont(int pixelSize) {
    QFont font;
    font.setFamilies(songFamilies());
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace pelora
