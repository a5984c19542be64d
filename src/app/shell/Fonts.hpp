// 宋体, the Song-style face of the windows. Linux desktops have no face of
// that name; the Noto Serif CJK family installed with Pelora stands in.
#pragma once

#include <QFont>

namespace pelora {

// The windows' face: the first stand-in the system has.
QFont songFont(int pixelSize);

// The installed face that stands in for 宋体, or an empty text when the
// system has none of them.
QString songStandIn();

// The families a document's 宋体 is set in: the stand-in face, then the name
// itself, which the editor reads back as the text's font name.
QStringList songDocumentFamilies();

} // namespace pelora
