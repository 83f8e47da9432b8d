#include "check_window/WindingSheetBench.h"

#include "check/Loads.h"
#include "check/Workshop.h"
#include "check/rewind/KeptPrimary.h"
#include "check/safety/Fuses.h"
#include "check_window/CheckTexts.h"

using namespace Qt::StringLiterals;

namespace check_window {
namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

QStringList BenchHeadings(const check::TCheck& check) {
    const QString warm = u"R %1 °C Ω"_s.arg(check.windingTemperatureC, 0, 'f', 0);
    return {u"Red"_s,          u"Namotaj"_s,   u"Početak"_s, u"Kraj"_s,    u"Namotati zavojaka"_s,
            u"Prazan hod V"_s, u"R 20 °C Ω"_s, warm,         u"Bakar g"_s, u"Posle njega"_s};
}

std::vector<QStringList> BenchRows(const check::TDesignTexts& design, const check::TCheck& check,
                                   const check::TAssumptions& assumptions) {
    const design::TNumberFormat& format = design.format;
    std::vector<QStringList> rows;
    int order = 0;
    for (const check::TWindingCheck& w : check.windings) {
        const check::TLeads leads = check::LeadsOf(w);
        // The primary's is the mains voltage it is built for.
        const QString noLoad =
            w.noLoadV ? Number(*w.noLoadV, 2, format) : FromUtf8(design.inputs.Up);
        // A kept primary is not wound: no place in the order, no copper, no tape of ours.
        const bool kept = check::IsKeptPrimary(w, assumptions);
        const QString wraps = u"%1 omotaja trake"_s.arg(check::InsulationWraps(w, assumptions));
        rows.push_back(
            {kept ? u"–"_s : QString::number(++order), FromUtf8(w.label), FromUtf8(leads.start),
             FromUtf8(leads.finish), kept ? KeptText() : QString::number(w.turnsToWind), noLoad,
             Number(check::ResistanceAt20Ohm(w, assumptions), 3, format),
             Number(w.resistanceOhm, 3, format),
             kept ? u"–"_s : Number(check::CopperMassG(w), 1, format), kept ? u"–"_s : wraps});
    }
    return rows;
}

QString RewindText(const check::TCheck& check, const check::TAssumptions& assumptions,
                   const design::TNumberFormat& format) {
    QString text;
    const std::optional<check::TTestWinding>& test = assumptions.rewind.testWinding;
    if (test && check.rewind.testWinding) {
        const check::TTestWindingCheck& found = *check.rewind.testWinding;
        text +=
            u"Prvo probni namotaj: %1 zav. preko namotaja, na primaru mrežni napon; izmereno je "_s
                .arg(Number(test->turns, 0, format)) +
            Number(test->volts, 2, format) + u" V, to je "_s +
            Number(found.turnsPerVolt, 3, format) + u" zav./V, indukcija "_s +
            Number(found.fluxT, 2, format) + u" T, primar "_s +
            QString::number(found.primaryTurns) + u" zav. Zatim ga skinite. "_s;
    }
    if (const std::optional<check::TKeptPrimary>& kept = assumptions.rewind.keptPrimary) {
        text += u"Primar ostaje na kalemu sa svojom izolacijom i ne namotava se (debljina "_s +
                Number(kept->build, 2, format) + u" mm"_s +
                (kept->resistanceOhm ? u", otpor izmeren na 20 °C "_s +
                                           Number(*kept->resistanceOhm, 3, format) + u" Ω"_s
                                     : QString()) +
                u"). "_s;
    }
    return text;
}

QString OrderText(const check::TCheck& check, const check::TAssumptions& assumptions,
                  const design::TNumberFormat& format) {
    return u"Redom od kalema ka spolja; svaki namotaj počinje uz istu prirubnicu i ide u istom "
           u"smeru, početak i kraj obeleženi. Posle svakog namotaja izolacija "_s +
           Number(assumptions.windingInsulation, 2, format) + u" mm: "_s +
           QString::number(check::InsulationWraps(check.windings.back(), assumptions)) +
           u" omotaja trake "_s + TapeText(assumptions, format) +
           (assumptions.bobbin == check::TBobbin::Concentric
                ? u"; posle primara umesto nje barijera od %1 sloja trake"_s.arg(
                      check::InsulationWraps(check.windings.front(), assumptions))
                : QString()) +
           u". Bakar: namotana dužina, bez dodatka za izvode."_s + CentreTapText(check);
}

QString CentreTapText(const check::TCheck& check) {
    QStringList taps;
    for (const check::TLoadCheck& load : check.loads) {
        if (load.setting.kind != rectifier::TKind::CentreTap) continue;
        const check::TWindingCheck& w = *check::SecondaryOf(check, load.setting.secondary);
        taps << FromUtf8(check::LeadsOf(w).centre) + u" posle "_s +
                    QString::number(w.turnsToWind / 2) + u'.';
    }
    if (taps.isEmpty()) return {};
    return u' ' + taps.join(u", "_s) + u" zav.: polovine bifilarno ili svaka celom dužinom."_s;
}

QString TapeText(const check::TAssumptions& assumptions, const design::TNumberFormat& format) {
    return Number(assumptions.tapeMm, 2, format) + u" mm, poliester"_s;
}

QString LaminationsText(const check::TCheck& check, const check::TAssumptions& assumptions,
                        const design::TNumberFormat& format) {
    const std::optional<long> count = check::LaminationsPerKind(check.core, assumptions);
    if (!count)
        return u"broj se ne zna: "_s +
               (assumptions.steel == check::kUnknownSteel
                    ? u"lim je nepoznat"_s
                    : u"debljina lima nije u imenu "_s + SteelText(assumptions));
    const double thickness = *check::LaminationThicknessMm(assumptions.steel);
    return u"%1 E i %1 I, naizmenično po jedan (lim "_s.arg(*count) + Number(thickness, 2, format) +
           u" mm, faktor slaganja "_s + Number(assumptions.stackingFactor, 2, format) + u')';
}

QStringList TestLines(const check::TCheck& check, const design::TNumberFormat& format) {
    QStringList noLoad;
    for (const check::TWindingCheck& w : check.windings) {
        if (w.noLoadV) noLoad << FromUtf8(w.label) + u' ' + Number(*w.noLoadV, 2, format) + u" V"_s;
    }
    const double fullLoad = check.windings.empty() ? 0 : check.windings.front().current;
    const std::optional<double> fuse = check::PrimaryFuseA(fullLoad);
    const QString fuseText = fuse ? u"T "_s + FromUtf8(check::FuseRatingText(*fuse, format))
                                  : u"nijedan iz niza do "_s + Number(6.3, 1, format) + u" A"_s;
    return {
        u"1. Otpornosti hladnih namotaja izmerite ommetrom: kolona R 20 °C."_s,
        u"2. Prvo uključenje preko redne sijalice ili osigurača, sekundari bez opterećenja."_s,
        u"3. Očekivani naponi praznog hoda: "_s + noLoad.join(u", "_s) + u'.',
        u"4. Očekivana struja praznog hoda primara: "_s +
            (check.core.noLoadA ? Number(*check.core.noLoadA, 4, format) + u" A"_s : u"–"_s) + u'.',
        u"5. Osigurač primara: "_s + fuseText + u" (spori, IEC 60127; najmanji od "_s +
            Number(1.5, 1, format) + u" × "_s + Number(fullLoad, 3, format) +
            u" A pune struje primara)."_s,
    };
}

QString SafetyText() {
    return u"Bezbednost: primar i sekundare razdvaja izolacija sa crteža i strane 2; mrežni "
           u"priključak izvodi stručno lice."_s;
}

}  // namespace check_window
