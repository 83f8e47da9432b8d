#pragma once
// The one mapping from the fonts the windows and the report are designed in (Windows fonts) to
// the free substitutes this program uses on Linux. RegisterFonts is called once at start, after
// the application object exists; Font gives a font of a face from then on.

#include <QFont>
#include <QList>

namespace fonts {

enum class Face {
    Tahoma,       // the main window's font
    Arial,        // the print button
    MsSansSerif,  // the link label
    Verdana,      // the report
};

// Loads the substitute files that fontconfig does not know and maps each face's name to its
// substitute (or to the fallback when a file is missing). Returns the faces whose own substitute
// could not be loaded; they are drawn in the fallback family.
QList<Face> RegisterFonts();
// The same for the faces given only (the companion's report needs Verdana alone).
QList<Face> RegisterFonts(const QList<Face>& faces);

// The face's name as designed ("Tahoma"); after RegisterFonts it resolves to the substitute.
QString Family(Face face);

// A font of the face with `pixelSize` px character height (the em size at 96 dpi).
QFont Font(Face face, int pixelSize);

}  // namespace fonts
