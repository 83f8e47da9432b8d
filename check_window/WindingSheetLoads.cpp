#include "check_window/WindingSheetLoads.h"

#include <algorithm>
#include <cctype>

#include "check/Loads.h"
#include "check/safety/Fuses.h"
#include "check_window/CheckTexts.h"

using namespace Qt::StringLiterals;

namespace check_window {

QStringList LoadHeadings() {
    return {u"Sek."_s,
            u"Ispravljač"_s,
            u"DC V"_s,
            u"DC A"_s,
            u"C µF"_s,
            u"Dioda V"_s,
            u"Potreban U0 V"_s,
            u"Namotati zavojaka"_s,
            u"Namotaj V ef."_s,
            u"Namotaj A ef."_s,
            u"Namotaj VA"_s,
            u"DC V"_s,
            u"Bez opt. DC V"_s,
            u"Talasnost V"_s,
            u"Vršna struja diode A"_s};
}

std::vector<QStringList> LoadRows(const check::TCheck& check, const design::TNumberFormat& format) {
    const auto three = [&format](double low, double nominal, double high) {
        return Number(low, 2, format) + u'/' + Number(nominal, 2, format) + u'/' +
               Number(high, 2, format);
    };
    std::vector<QStringList> rows;
    for (const check::TLoadCheck& load : check.loads) {
        const check::TLoadSetting& s = load.setting;
        const rectifier::TLoadSolution& r = load.solution;
        const std::string_view kind = check::LoadKindWords(s.kind);
        rows.push_back(
            {u"S%1"_s.arg(s.secondary), QString::fromUtf8(kind.data(), qsizetype(kind.size())),
             Number(s.dcV, 2, format), Number(s.dcA, 3, format), Number(s.capacitorUF, 0, format),
             Number(s.diodeDropV, 2, format), Number(r.noLoadV, 2, format),
             QString::number(check::SecondaryOf(check, s.secondary)->turnsToWind),
             Number(r.windingRmsV, 2, format), Number(r.windingRmsA, 3, format),
             Number(r.windingVA, 1, format), three(r.low.dcV, r.nominal.dcV, r.high.dcV),
             Number(check::NoLoadHighDcV(check, load), 2, format),
             three(r.low.rippleV, r.nominal.rippleV, r.high.rippleV),
             three(r.low.peakA, r.nominal.peakA, r.high.peakA)});
        if (s.kind != rectifier::TKind::DualRail) continue;
        // The negative rail on a row of its own, under the headings of the positive's: its
        // current, DC and ripple (its no-load DC is the positive's, the rails being alike).
        // (The last column of a heading: "DC V" is the setting's and again the solved one's.)
        const QStringList headings = LoadHeadings();
        const auto column = [&headings](const QString& heading) {
            return headings.lastIndexOf(heading);
        };
        QStringList negative(rows.back().size());
        negative[0] = u"S%1"_s.arg(s.secondary);
        negative[1] = u"neg. grana"_s;  // no wider than the kind above it
        negative[column(u"DC A"_s)] = Number(check::NegativeRailA(s), 3, format);
        negative[column(u"DC V"_s)] =
            three(r.low.negativeDcV, r.nominal.negativeDcV, r.high.negativeDcV);
        negative[column(u"Talasnost V"_s)] =
            three(r.low.negativeRippleV, r.nominal.negativeRippleV, r.high.negativeRippleV);
        rows.push_back(negative);
    }
    return rows;
}

QString LoadsNote(const check::TCheck& check, const design::TNumberFormat& format) {
    if (check.loads.empty()) return {};
    const QString tolerance = Number(check.loads.front().mainsTolerance * 100, 0, format);
    QString note =
        u"Tri broja: pri mreži nižoj za %1 %, nazivnoj i višoj za %1 %; talasnost od vrha do "
        u"vrha; bez opt. pri višoj."_s.arg(tolerance);
    const auto any = [&check](rectifier::TKind kind) {
        return std::any_of(check.loads.begin(), check.loads.end(),
                           [kind](const check::TLoadCheck& l) { return l.setting.kind == kind; });
    };
    if (any(rectifier::TKind::CentreTap))
        note += u" Srednji izvod: naponi celog namotaja, struje polovine."_s;
    if (any(rectifier::TKind::DualRail))
        note +=
            u" Dvostrani: naponi celog namotaja, struje jedne polovine; red ispod daje "
            u"negativnu granu."_s;
    return note;
}

namespace {

// The secondaries whose short the primary fuse need not clear, as one sentence: what to fit in
// each (its fuse, or a thermal cut-out).
QString FuseVerdict(const check::TCheck& check, const QList<int>& secondaries,
                    const design::TNumberFormat& format) {
    QStringList each;
    std::size_t index = 0;
    for (const check::TWindingCheck& w : check.windings) {
        if (w.secondary == 0) continue;
        const check::TShortCircuitCheck& sc = check.safety.shortCircuits[index++];
        if (!secondaries.contains(w.secondary)) continue;
        each << u"u S%1 "_s.arg(w.secondary) +
                    (sc.secondaryFuseS ? u"T "_s + QString::fromStdString(check::FuseRatingText(
                                                       *sc.secondaryFuseA, format))
                                       : u"termički osigurač"_s);
    }
    return u"Osigurač primara T "_s +
           QString::fromStdString(check::FuseRatingText(*check.safety.primaryFuseA, format)) +
           u" u kratkom spoju sekundara ne pregoreva sigurno: stavite "_s + each.join(u", "_s) +
           u'.';
}

}  // namespace

std::vector<std::pair<QString, check::TSeverity>> SheetVerdicts(
    const check::TCheck& check, const design::TNumberFormat& format) {
    const auto numbered = [](const std::string& code, std::string_view prefix) {
        return code.size() == prefix.size() + 1 && code.starts_with(prefix) &&
               std::isdigit(static_cast<unsigned char>(code.back()));
    };
    std::vector<std::pair<QString, check::TSeverity>> said;
    QStringList over;
    std::size_t overAt = 0;
    QList<int> unprotected;
    std::size_t unprotectedAt = 0;
    for (const check::TVerdict& v : check.verdicts) {
        if (numbered(v.code, "rectifier_")) continue;
        if (numbered(v.code, "primary_fuse_slow_")) {
            if (unprotected.isEmpty()) unprotectedAt = said.size();
            const int k = v.code.back() - '0';
            if (!unprotected.contains(k)) unprotected << k;
            continue;
        }
        if (numbered(v.code, "rectifier_current_")) {
            if (over.isEmpty()) overAt = said.size();
            over << u"S"_s + QLatin1Char(v.code.back());
            continue;
        }
        said.emplace_back(QString::fromStdString(v.text), v.severity);
    }
    if (!over.isEmpty()) {
        const QString text =
            over.size() == 1
                ? u"Namotaj %1 nosi više od unetog Is: unesite njegov napon i struju iz kolona "
                  u"Namotaj V ef. i A ef. tablice Ispravljači kao Us i Is."_s
                : u"Namotaji %1 nose više od unetih Is: unesite njihove napone i struje iz kolona "
                  u"Namotaj V ef. i A ef. tablice Ispravljači kao Us i Is."_s;
        said.insert(said.begin() + std::ptrdiff_t(overAt),
                    {text.arg(over.join(u", "_s)), check::TSeverity::Warning});
        if (unprotectedAt >= overAt) ++unprotectedAt;
    }
    if (!unprotected.isEmpty())
        said.insert(said.begin() + std::ptrdiff_t(unprotectedAt),
                    {FuseVerdict(check, unprotected, format), check::TSeverity::Warning});
    return said;
}

}  // namespace check_window
