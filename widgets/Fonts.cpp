#include "widgets/Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

#include <array>

using namespace Qt::StringLiterals;

namespace fonts {
namespace {

// Wine's own Tahoma and MS Sans Serif are drawn to the metrics of the Windows fonts and carry the
// Central European letters; Debian installs them outside fontconfig's directories, so they are
// loaded from their files. Liberation Sans has Arial's metrics; DejaVu Sans is Verdana's design
// relative with nearly its widths. Both are known to fontconfig.
constexpr auto kWineFonts = "/usr/share/wine/fonts/"_L1;

struct Mapping {
    Face face;
    QLatin1StringView designed;              // the name the windows and the report use
    std::array<QLatin1StringView, 2> files;  // under kWineFonts; empty: known to fontconfig
    QLatin1StringView substitute;            // the family the files or fontconfig provide
    QLatin1StringView fallback;              // when the substitute is not there
};

const std::array<Mapping, 4> kMappings = {{
    {Face::Tahoma, "Tahoma"_L1, {"tahoma.ttf"_L1, {}}, "Tahoma"_L1, "Liberation Sans"_L1},
    {Face::Arial, "Arial"_L1, {}, "Liberation Sans"_L1, "DejaVu Sans"_L1},
    {Face::MsSansSerif,
     "MS Sans Serif"_L1,
     {"ms_sans_serif.ttf"_L1, {}},
     "MS Sans Serif"_L1,
     "Liberation Sans"_L1},
    {Face::Verdana, "Verdana"_L1, {}, "DejaVu Sans"_L1, "Liberation Sans"_L1},
}};

const Mapping& MappingOf(Face face) {
    for (const Mapping& m : kMappings) {
        if (m.face == face) return m;
    }
    return kMappings.front();
}

// True when every file of the mapping was loaded and provides the substitute family.
bool LoadFiles(const Mapping& m) {
    bool loaded = true;
    for (QLatin1StringView file : m.files) {
        if (file.isEmpty()) continue;
        const QString path = kWineFonts + file;
        const int id = QFile::exists(path) ? QFontDatabase::addApplicationFont(path) : -1;
        loaded = loaded && id >= 0 &&
                 QFontDatabase::applicationFontFamilies(id).contains(QString(m.substitute));
    }
    return loaded;
}

}  // namespace

QList<Face> RegisterFonts() {
    QList<Face> every;
    for (const Mapping& m : kMappings) every.append(m.face);
    return RegisterFonts(every);
}

QList<Face> RegisterFonts(const QList<Face>& faces) {
    QList<Face> missing;
    for (const Mapping& m : kMappings) {
        if (!faces.contains(m.face)) continue;
        const bool hasFiles = !m.files.front().isEmpty();
        const bool available = hasFiles ? LoadFiles(m) : QFontDatabase::hasFamily(m.substitute);
        const QString designed = m.designed;
        QFont::removeSubstitutions(designed);
        if (available) {
            if (m.substitute != m.designed) QFont::insertSubstitution(designed, m.substitute);
        } else {
            QFont::insertSubstitution(designed, m.fallback);
            missing.append(m.face);
        }
    }
    return missing;
}

QString Family(Face face) {
    return MappingOf(face).designed;
}

QFont Font(Face face, int pixelSize) {
    QFont font(Family(face));
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace fonts
