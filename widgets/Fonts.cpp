#include "widgets/Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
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
    // A substitute that is a bitmap font (drawn at its few sizes only) is replaced by this
    // outline family on scaled screens, where it would be drawn at 96-dpi size; empty: it scales.
    QLatin1StringView scaled;
};

// Wine's MS Sans Serif holds bitmaps of 13, 16 and 20 px only; Wine's Tahoma, an outline font of
// the same family of designs, is within 2 % of its widths at 11 px.
const std::array<Mapping, 4> kMappings = {{
    {Face::Tahoma, "Tahoma"_L1, {"tahoma.ttf"_L1, {}}, "Tahoma"_L1, "Liberation Sans"_L1, {}},
    {Face::Arial, "Arial"_L1, {}, "Liberation Sans"_L1, "DejaVu Sans"_L1, {}},
    {Face::MsSansSerif,
     "MS Sans Serif"_L1,
     {"ms_sans_serif.ttf"_L1, {}},
     "MS Sans Serif"_L1,
     "Liberation Sans"_L1,
     "Tahoma"_L1},
    {Face::Verdana, "Verdana"_L1, {}, "DejaVu Sans"_L1, "Liberation Sans"_L1, {}},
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

// Whether fontconfig provides the family. QFontDatabase::hasFamily would also try the name as an
// alias, which has fontconfig match it against every installed font (half a millisecond at
// start-up for the two families asked about).
bool IsInstalled(QLatin1StringView family) {
    return !QFontDatabase::styles(QString(family)).isEmpty();
}

}  // namespace

QList<Face> RegisterFonts() {
    QList<Face> every;
    for (const Mapping& m : kMappings) every.append(m.face);
    return RegisterFonts(every);
}

QList<Face> RegisterFonts(const QList<Face>& faces) {
    // Layouts scale with the screens' device pixel ratio (the highest of them): above 1, or at a
    // fraction, the bitmap substitutes give way to outline ones.
    const bool scaledScreens = qGuiApp->devicePixelRatio() != 1.0;
    QList<Face> missing;
    for (const Mapping& m : kMappings) {
        if (!faces.contains(m.face)) continue;
        const QString designed = m.designed;
        QFont::removeSubstitutions(designed);
        if (scaledScreens && !m.scaled.isEmpty()) {
            // The scaled family's own mapping comes earlier in the table and has loaded it, when
            // it was asked for too.
            const bool available = IsInstalled(m.scaled);
            QFont::insertSubstitution(designed, available ? m.scaled : m.fallback);
            if (!available) missing.append(m.face);
            continue;
        }
        const bool hasFiles = !m.files.front().isEmpty();
        const bool available = hasFiles ? LoadFiles(m) : IsInstalled(m.substitute);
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
    // Asked for by the family that stands in for the face: a request for a family that is not
    // installed has fontconfig sort every font on the system for fallbacks before the
    // substitution is tried (a millisecond at start-up for "Arial").
    QFont font(QFont::substitute(Family(face)));
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace fonts
