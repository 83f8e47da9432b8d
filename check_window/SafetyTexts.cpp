#include "check_window/SafetyTexts.h"

#include <algorithm>
#include <cmath>

#include "check/WindowFit.h"
#include "check/Workshop.h"
#include "check/safety/Fuses.h"
#include "check/safety/Isolation.h"
#include "check_window/CheckTexts.h"

using namespace Qt::StringLiterals;

namespace check_window {
namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

QString Mm(double value, const design::TNumberFormat& format, int decimals = 2) {
    return Number(value, decimals, format) + u" mm"_s;
}

bool Split(const check::TCheck& check) {
    return check.safety.bobbin == check::BobbinCode(check::TBobbin::Split);
}

// "S1" ... for "secondary 1" ..., as the windings' labels are.
QString LabelOf(const check::TCheck& check, const std::string& winding) {
    for (const check::TWindingCheck& w : check.windings)
        if (w.winding == winding) return FromUtf8(w.label);
    return FromUtf8(winding);
}

QString Layers(int count) {
    if (count % 10 == 1 && count % 100 != 11) return u"%1 sloj"_s.arg(count);
    if (count % 10 >= 2 && count % 10 <= 4 && (count % 100 < 12 || count % 100 > 14))
        return u"%1 sloja"_s.arg(count);
    return u"%1 slojeva"_s.arg(count);
}

}  // namespace

QStringList InsulationBuildUp(const check::TCheck& check, const check::TAssumptions& assumptions,
                              const design::TNumberFormat& format) {
    const check::TSafetyCheck& s = check.safety;
    QStringList lines;
    if (check.windings.empty()) return lines;
    const auto after = [&](const check::TWindingCheck& w) {
        return u"posle njega "_s + Mm(check::InsulationAfter(w, assumptions), format) + u" ("_s +
               QString::number(check::InsulationWraps(w, assumptions)) + u" omotaja trake)"_s;
    };
    const auto winding = [&](const check::TWindingCheck& w) {
        const bool kept = w.secondary == 0 && check.rewind.primaryKept;
        return FromUtf8(w.label) + (w.secondary == 0 ? u" (primar"_s : u" (sekundar"_s) +
               (kept ? u", ostaje"_s : QString()) + u") "_s + Mm(w.build, format) + u", dužina "_s +
               Mm(w.windingLength, format, 1);
    };
    lines << u"Zid kalema "_s + Mm(assumptions.bobbinWall, format) + u'.';
    const check::TWindingCheck& primary = check.windings.front();
    if (Split(check)) {
        const double secondaries = check.windings.size() > 1 ? check.windings[1].windingLength : 0;
        lines << u"Kalem sa dve komore jedna pored druge: komora primara "_s +
                     Mm(primary.windingLength, format, 1) + u", pregrada "_s +
                     Mm(s.partitionMm, format, 1) + u", komora sekundara "_s +
                     Mm(secondaries, format, 1) + u'.';
        lines << u"Komora primara: "_s + winding(primary) + u", "_s + after(primary) + u'.';
        lines << u"Pregrada "_s + Mm(s.partitionMm, format, 1) +
                     u" između komora: put struje puzanja preko nje "_s +
                     Mm(s.creepageMm, format, 1) + u'.';
        QStringList chamber;
        for (std::size_t i = 1; i < check.windings.size(); ++i)
            chamber << winding(check.windings[i]) + u", "_s + after(check.windings[i]);
        if (!chamber.isEmpty()) lines << u"Komora sekundara: "_s + chamber.join(u"; "_s) + u'.';
    } else {
        const QString margins = u"; na oba kraja ivična traka "_s + Mm(s.marginMm, format) +
                                u" (put struje puzanja "_s + Mm(s.creepageMm, format, 1) + u')';
        lines << winding(primary) + margins + u'.';
        lines << u"Barijera: "_s + Layers(s.barrierLayers) + u" trake "_s + Mm(s.tapeMm, format) +
                     u" ("_s + Mm(check::InsulationAfter(primary, assumptions), format) +
                     u") preko cele dužine namotavanja i preko ivičnih traka."_s;
        for (std::size_t i = 1; i < check.windings.size(); ++i)
            lines << winding(check.windings[i]) + margins + u"; "_s + after(check.windings[i]) +
                         u'.';
    }
    if (s.primaryLeadsSleeved)
        lines << u"Izvodi primara prolaze kroz sekundare: u izolacionom crevu (bužiru) do "
                 u"izlaska iz kalema."_s;
    return lines;
}

QString IsolationText(const check::TCheck& check, const design::TNumberFormat& format) {
    // Where the isolation is not sound or cannot be judged, the check's verdict says why.
    for (const check::TVerdict& v : check.verdicts)
        if (v.code.starts_with("isolation_")) return FromUtf8(v.text);
    const check::TSafetyCheck& s = check.safety;
    if (!s.isolationSound) return {};
    const QString needed =
        s.creepageNeededMm ? u", potrebno "_s + Mm(*s.creepageNeededMm, format, 1) : QString();
    const QString build =
        Split(check)
            ? u"pregrada "_s + Mm(s.partitionMm, format, 1) + u", put struje puzanja preko nje "_s +
                  Mm(s.creepageMm, format, 1) + needed
            : u"put struje puzanja "_s + Mm(s.creepageMm, format, 1) + needed + u", barijera "_s +
                  Layers(s.barrierLayers) + u" × "_s + Mm(s.tapeMm, format);
    return u"Izolacija primar–sekundari zadovoljava javne podatke ("_s + build +
           u", grupa materijala "_s + FromUtf8(s.materialGroup) + u")."_s;
}

QString SelvHeading(const design::TNumberFormat& format) {
    return u"Bezbedan mali napon (SELV, najviše "_s + Number(check::kSelvMostV, 0, format) +
           u" V AC)"_s;
}

QStringList SelvLines(const check::TCheck& check, const design::TNumberFormat& format) {
    QStringList lines;
    for (const check::TSelvCheck& selv : check.safety.selv) {
        QString verdict;
        if (!check.safety.isolationSound)
            verdict = u"bez ocene (izolacija se ne može oceniti)"_s;
        else if (selv.selv)
            verdict = u"bezbedan mali napon (SELV)"_s;
        else if (!*check.safety.isolationSound)
            verdict = u"nije SELV: izolacija od primara nije dovoljna"_s;
        else
            verdict = u"nije SELV: iznad "_s + Number(check::kSelvMostV, 0, format) +
                      u" V, izlaz traži zaštitu kao mrežno kolo"_s;
        lines << LabelOf(check, selv.winding) + u": "_s + Number(selv.noLoadV, 2, format) +
                     u" V u praznom hodu – "_s + verdict;
    }
    return lines;
}

QString HeatingTestText(const check::TCheck& check, const design::TNumberFormat& format) {
    const check::TSafetyCheck& s = check.safety;
    return u"Klasa izolacije %1 (namotaji do %2 °C), okolina %3 °C: pri %4 × Up (indukcija %5 T, "
           u"gubici %6 W) namotaji dostižu %7 °C (porast %8 K)."_s.arg(
               FromUtf8(s.insulationClass), Number(s.limitC, 0, format),
               Number(s.ambientC, 0, format), Number(1.06, 2, format),
               Number(s.heatingTestFluxT, 2, format), Number(s.heatingTestLossW, 1, format),
               Number(s.windingC, 0, format), Number(s.heatingTestRiseK, 0, format));
}

QStringList ShortCircuitLines(const check::TCheck& check, const design::TNumberFormat& format) {
    const check::TSafetyCheck& s = check.safety;
    const auto fuse = [&format](double amperes) {
        return u"T "_s + FromUtf8(check::FuseRatingText(amperes, format));
    };
    const auto within = [&format](double seconds) {
        return u" pregoreva za najviše "_s + Number(seconds, seconds < 10 ? 2 : 0, format) +
               u" s"_s;
    };
    // u_k is of the secondary whose short draws the most from the mains.
    const auto most =
        std::max_element(s.shortCircuits.begin(), s.shortCircuits.end(),
                         [](const auto& a, const auto& b) { return a.primaryA < b.primaryA; });
    QStringList lines{u"Napon kratkog spoja uk = "_s + Number(s.shortCircuitVoltagePct, 1, format) +
                      u" % od Up"_s +
                      (most == s.shortCircuits.end()
                           ? QString()
                           : u" ("_s + LabelOf(check, most->winding) +
                                 u", najveća struja primara u kratkom spoju: "_s +
                                 Number(s.shortCircuitPrimaryA, 3, format) + u" A)"_s) +
                      u'.'};
    for (const check::TShortCircuitCheck& shorted : s.shortCircuits) {
        QString line = LabelOf(check, shorted.winding) + u" u kratkom spoju: uk "_s +
                       Number(shorted.voltagePct, 1, format) + u" %, primar "_s +
                       Number(shorted.primaryA, 3, format) + u" A, sekundar "_s +
                       Number(shorted.secondaryA, 2, format) + u" A; "_s;
        if (s.primaryFuseA && shorted.primaryFuseS) {
            line += u"osigurač primara "_s + fuse(*s.primaryFuseA) + within(*shorted.primaryFuseS) +
                    u'.';
        } else {
            line += s.primaryFuseA ? u"osigurač primara "_s + fuse(*s.primaryFuseA) +
                                         u" ne mora da pregori: "_s
                                   : u"primar nema osigurač iz niza: "_s;
            if (shorted.secondaryFuseA && shorted.secondaryFuseS)
                line += u"osigurač sekundara "_s + fuse(*shorted.secondaryFuseA) +
                        within(*shorted.secondaryFuseS) + u'.';
            else
                line += u"termički osigurač u namotaju."_s;
        }
        lines << line;
    }
    return lines;
}

QStringList StrengthTestLines(const check::TCheck& check, const design::TNumberFormat& format) {
    const check::TSafetyCheck& s = check.safety;
    const auto held = [&format](double seconds) {
        return std::fmod(seconds, 60) == 0 && seconds > 0
                   ? Number(seconds / 60, 0, format) + u" min"_s
                   : Number(seconds, 0, format) + u" s"_s;
    };
    const bool earthed =
        s.protectionClass == check::ProtectionClassCode(check::TProtectionClass::I);
    return {u"Primar–sekundari: "_s + Number(s.testVoltagePrimarySecondaryV, 0, format) +
                u" V AC, "_s + held(s.testPrimarySecondaryS) + u'.',
            u"Primar–jezgro: "_s + Number(s.testVoltagePrimaryCoreV, 0, format) + u" V AC, "_s +
                held(s.testPrimaryCoreS) + u" (klasa zaštite "_s + FromUtf8(s.protectionClass) +
                (earthed ? u": jezgro uzemljeno, osnovna izolacija)."_s
                         : u": jezgro nije uzemljeno, pojačana izolacija)."_s)};
}

QString NotCertifiedText() {
    return FromUtf8(std::string(check::kPublicFiguresNoteSerbian));
}

}  // namespace check_window
