#include "check_window/CheckTexts.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "check/Verdicts.h"

using namespace Qt::StringLiterals;

namespace check_window {
namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString Optional(const std::optional<double>& value, int decimals,
                 const design::TNumberFormat& format) {
    return value ? Number(*value, decimals, format) : u"–"_s;
}

// The magnetising and the no-load current, or why there are none.
QString NoLoadText(const check::TCoreCheck& core, const design::TNumberFormat& format) {
    const auto mA = [&format](double a) { return Number(a * 1000, 1, format) + u" mA"_s; };
    const QString loss = u"gubici "_s + mA(core.coreLossCurrentA);
    if (!core.magnetisingA)
        return u"magnećenja –, "_s + loss +
               (core.gradeHasCurve ? u" (indukcija je iznad krive magnećenja lima)"_s
                                   : u" (za ovaj lim nema objavljene krive magnećenja)"_s);
    return u"magnećenja "_s + mA(*core.magnetisingA) + u", "_s + loss + u", ukupno "_s +
           mA(*core.noLoadA) + u" ("_s + Number(*core.noLoadRatio * 100, 0, format) +
           u" % pune struje primara)"_s;
}

}  // namespace

check::TDesignTexts DesignTextsOf(const design::TDesignRecords& records, bool coreTooSmall) {
    check::TDesignTexts texts;
    texts.format = records.Format();
    for (const design::QuantityInfo& info : design::kQuantities) {
        design::TextIn(texts.inputs, texts.results, info.quantity) = records.Text(info.quantity);
    }
    texts.results.CoreTooSmall = coreTooSmall;
    return texts;
}

QString Number(double value, int decimals, const design::TNumberFormat& format) {
    // QString::number always writes "."; -0.00 would look like a value below zero.
    QString text = QString::number(value, 'f', decimals);
    if (text.startsWith(u'-') && text.mid(1).remove(u'0').remove(u'.').isEmpty()) text.remove(0, 1);
    return text.replace(u'.', FromUtf8(format.decimal));
}

QColor SeverityColor(check::TSeverity severity) {
    switch (severity) {
        case check::TSeverity::Good:
            return {46, 160, 67};
        case check::TSeverity::Warning:
            return {232, 160, 0};
        case check::TSeverity::Bad:
            break;
    }
    return {210, 40, 40};
}

QStringList WindingHeadings(TWindingTable table) {
    QStringList headings = {
        u"Namotaj"_s,          u"Zavojaka"_s,    u"Za namotavanje"_s, u"Žica nom./spolj. mm"_s,
        u"Zav./sloju"_s,       u"Slojeva"_s,     u"Debljina mm"_s,    u"Sr. zavojak mm"_s,
        u"Dužina m"_s,         u"Otpor Ω"_s,     u"Struja A"_s,       u"Gubici W"_s,
        u"Napon pod opt. V"_s, u"Regulacija %"_s};
    if (table == TWindingTable::Window) headings << u"Prazan hod / pod opt."_s;
    return headings;
}

std::vector<QStringList> WindingRows(const check::TCheck& check,
                                     const design::TNumberFormat& format, TWindingTable table) {
    std::vector<QStringList> rows;
    for (const check::TWindingCheck& w : check.windings) {
        std::optional<double> regulationPercent;
        if (w.regulation) regulationPercent = *w.regulation * 100;
        // Random winding has no layers: its build is the turns packed in the winding length.
        const bool random = w.style == check::TWindingStyle::Random;
        // A kept primary stays on the bobbin: it has turns, none to wind.
        const bool kept = w.secondary == 0 && check.rewind.primaryKept;
        rows.push_back({FromUtf8(w.label), QString::number(w.turns),
                        kept ? KeptText() : QString::number(w.turnsToWind),
                        Number(w.wire, 2, format) + u" / "_s + Number(w.overall, 3, format),
                        random ? u"divlje"_s : QString::number(w.turnsPerLayer),
                        random ? u"–"_s : QString::number(w.layers), Number(w.build, 2, format),
                        Number(w.meanTurn, 1, format), Number(w.lengthM, 2, format),
                        Number(w.resistanceOhm, 3, format), Number(w.current, 3, format),
                        Number(w.lossW, 2, format), Optional(w.loadV, 2, format),
                        Optional(regulationPercent, 1, format)});
        if (table == TWindingTable::Window)
            rows.back() << Optional(w.noLoadVoltageRatio, 2, format);
    }
    return rows;
}

QString NoLoadRatioFault(const QString& text, const design::TNumberFormat& format,
                         std::optional<double>& limit) {
    const QString typed = text.trimmed();
    if (typed.isEmpty() || typed == u"auto"_s) {
        limit.reset();
        return {};
    }
    double value = 0;
    try {
        value = static_cast<double>(design::ValueOfText(typed.toStdString(), format));
    } catch (const design::TCalcFault& fault) {
        return FaultText(fault);
    }
    if (!(value >= check::kLeastNoLoadRatioLimit && value <= check::kMostNoLoadRatioLimit))
        return u"Najveći odnos napona praznog hoda i napona pod opterećenjem je „auto“ (kako "
               u"proizvođači drže za snagu dizajna) ili broj od %1 do %2."_s.arg(
                   Number(check::kLeastNoLoadRatioLimit, 0, format),
                   Number(check::kMostNoLoadRatioLimit, 0, format));
    limit = value;
    return {};
}

std::vector<TLine> CoreLines(const check::TCheck& check, const QString& koefText,
                             const design::TNumberFormat& format) {
    const check::TCoreCheck& core = check.core;
    const auto mm = [&format](double value) { return Number(value, 1, format) + u" mm"_s; };
    const double free = core.windowWidth - check.build;
    return {
        {u"Limovi"_s, FromUtf8(core.lamination) +
                          (core.standard ? u" (standardni)"_s : u" (nije standardni)"_s) +
                          (check.rewind.measuredCore ? u", izmereno"_s : QString())},
        {u"Prozor"_s, Number(core.windowWidth, 1, format) + u" × "_s + mm(core.windowHeight) +
                          u", dužina namotavanja "_s + mm(core.windingLength)},
        {u"Paket"_s, u"jezičak "_s + mm(core.tongue) + u", debljina "_s + mm(core.stack)},
        {u"Neto presek"_s,
         Number(core.netAreaCm2, 2, format) + u" cm² (A × B × faktor slaganja)"_s},
        {u"Popunjenost"_s,
         Number(check.fill * 100, 0, format) + u" % ("_s + mm(check.build) +
             (free >= 0 ? u", slobodno "_s + mm(free) : u", višak "_s + mm(-free)) + u")"_s},
        {u"Masa gvožđa"_s, Number(core.massKg, 3, format) + u" kg"_s},
        {u"Indukcija"_s, Number(core.fluxT, 2, format) + u" T, pri mreži +10 %: "_s +
                             Number(core.fluxMainsPlus10T, 2, format) + u" T"_s},
        {u"Struja praznog hoda"_s, NoLoadText(core, format)},
        {u"Gubici"_s, u"u gvožđu "_s + Number(check.coreLossW, 2, format) + u" W, u bakru "_s +
                          Number(check.copperLossW, 2, format) + u" W"_s},
        {u"Stepen iskorišćenja"_s,
         Optional(check.efficiency, 2, format) + u" (Koef "_s + koefText + u")"_s},
        {u"Porast temperature"_s,
         Number(check.temperatureRiseK, 0, format) + u" K, namotaji "_s +
             Number(check.windingTemperatureC, 0, format) + u" °C"_s +
             (check.windingTemperatureAuto ? u" (iz toplotnog bilansa)"_s : QString())},
    };
}

bool InSafetyBlock(std::string_view member) {
    static constexpr std::array<std::string_view, 10> kMembers{
        "bobbin",       "barrierLayers", "tapeMm",          "creepageMm",      "partitionMm",
        "primaryShare", "materialGroup", "protectionClass", "insulationClass", "ambientC"};
    return std::find(kMembers.begin(), kMembers.end(), member) != kMembers.end();
}

std::vector<TLine> FixedAssumptionLines(const check::TAssumptions& a,
                                        const design::TNumberFormat& format) {
    std::vector<TLine> lines;
    for (const check::TAssumptionRow& row : check::kAssumptions) {
        if (row.kind != check::TAssumptionKind::Number || row.serbian.empty() ||
            InSafetyBlock(row.member))
            continue;
        QString value = Number(a.*row.number, row.decimals, format);
        if (!row.unit.empty()) value += u' ' + FromUtf8(row.unit);
        lines.push_back({FromUtf8(row.serbian), value});
    }
    return lines;
}

QString AssumptionCaption(std::string_view member) {
    return FromUtf8(check::AssumptionNamed(member)->serbian);
}

QString SteelText(const check::TAssumptions& assumptions) {
    if (assumptions.steel == check::kUnknownSteel) return u"nepoznat"_s;
    return QString::fromStdString(assumptions.steel);
}

QString KeptText() {
    return u"ostaje"_s;
}

QString StyleChoiceText(check::TStyleChoice choice, const design::TNumberFormat& format) {
    switch (choice) {
        case check::TStyleChoice::Auto:
            return u"po žici (divlje ispod "_s + Number(check::kRandomBelowMm, 2, format) +
                   u" mm)"_s;
        case check::TStyleChoice::Layered:
            return u"u slojevima"_s;
        case check::TStyleChoice::Random:
            return u"divlje"_s;
    }
    return {};
}

QString WireGradeText(int grade) {
    return u"gradus %1"_s.arg(grade);
}

QString SuggestionText(const check::TSuggestion& suggestion) {
    return FromUtf8(suggestion.lamination) + u": A = "_s + FromUtf8(suggestion.A) + u", B = "_s +
           FromUtf8(suggestion.B);
}

QString FaultText(const design::TCalcFault& fault) {
    switch (fault.Kind()) {
        case design::TFaultKind::InvalidOperation:
            return u"Račun nije moguć (nedozvoljena operacija)."_s;
        case design::TFaultKind::DivisionByZero:
            return u"Račun nije moguć (deljenje nulom)."_s;
        case design::TFaultKind::Overflow:
            return u"Broj je prevelik za račun."_s;
        case design::TFaultKind::NotANumber:
            break;
    }
    return u"„%1“ nije broj."_s.arg(FromUtf8(fault.Text()));
}

QString RatingLimitText(const check::TRating& r, const design::TNumberFormat& f) {
    if (r.limitedBy == "temperature") return u"zagrevanje"_s;
    if (r.limitedBy == "regulation") return u"napon praznog hoda"_s;
    if (r.limitedBy == "core_area") return u"presek jezgra (Susv najmanje Smin = √Pp)"_s;
    if (r.limitedBy == "window")
        return u"prozor (gustina struje najviše %1 A/mm²)"_s.arg(
            Number(check::RatingDensities(r.kind).back(), 1, f));
    return u"indukcija (%1 T pri mreži +10 %)"_s.arg(Number(check::kFluxHighT, 1, f));
}

}  // namespace check_window
