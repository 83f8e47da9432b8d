#include "report/IzvReport.h"

#include <utility>

#include "widgets/Fonts.h"
#include "widgets/Maker.h"

namespace {

using engine::TAQRCell;
using engine::TAQRLabel;
using engine::TFontSpec;
using engine::TQRBand;
using engine::TQRLabel;

TFontSpec Font(double pointSize, bool bold = false) {
    return {fonts::Family(fonts::Face::Verdana), pointSize, bold};
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString FooterText() {
    return FromUtf8(maker::kName) + QStringLiteral("   ") + FromUtf8(maker::kWebAddress) +
           QStringLiteral("    e-mail: ") + FromUtf8(maker::kEmailAddress);
}

// The two columns of captions, cells and units shared by the title and the winding bands.
constexpr double kCaptionLeft[] = {10.58, 99.48};
constexpr double kCellLeft[] = {61.38, 158.75};
constexpr double kUnitLeft[] = {80.43, 177.80};

void AddCaption(TQRBand& band, double left, double top, const QString& text,
                TFontSpec font = Font(10)) {
    band.Add(TQRLabel{left, top, text, std::move(font)});
}

// A cell followed by its value, in that drawing order.
TAQRLabel* AddValue(TQRBand& band, double left, double top) {
    const TAQRCell& cell = band.Add(TAQRCell{left, top});
    TAQRLabel& value = band.Add(TAQRLabel{.Font = Font(10)});
    value.TieToCell(cell);
    return &value;
}

struct TRow {
    int column;  // 0 left, 1 right
    double top;
    QString caption;
    double unitTop;
    QString unit;  // empty: none
};

TAQRLabel* AddRow(TQRBand& band, const TRow& row) {
    AddCaption(band, kCaptionLeft[row.column], row.top, row.caption);
    TAQRLabel* value = AddValue(band, kCellLeft[row.column], row.top);
    if (!row.unit.isEmpty()) AddCaption(band, kUnitLeft[row.column], row.unitTop, row.unit);
    return value;
}

struct TWindingValues {
    TAQRLabel *power, *voltage, *current, *turns, *diameter, *length;
};

TWindingValues AddWinding(TQRBand& band, const QString& heading) {
    AddCaption(band, kCaptionLeft[0], 3.44, heading, Font(10, true));
    TWindingValues values{};
    values.power = AddRow(band, {0, 10.58, QStringLiteral("Snaga"), 10.58, QStringLiteral("W")});
    values.voltage = AddRow(band, {0, 16.67, QStringLiteral("Napon"), 16.93, QStringLiteral("V")});
    values.current = AddRow(band, {0, 23.02, QStringLiteral("Struja"), 23.28, QStringLiteral("A")});
    values.turns = AddRow(band, {1, 10.58, QStringLiteral("Broj zavojaka"), 10.58, {}});
    values.diameter =
        AddRow(band, {1, 16.67, QStringLiteral("Min. prečnik žice"), 16.93, QStringLiteral("mm")});
    values.length = AddRow(band, {1, 23.02, QStringLiteral("Približno potrebna dužina žice"), 23.28,
                                  QStringLiteral("m")});
    return values;
}

}  // namespace

TIzvReport::TIzvReport(std::function<QDateTime()> clock, QObject* owner) : QR1(owner) {
    QR1.setObjectName(QStringLiteral("QR1"));
    QR1.PaperMm = {210, 297};
    QR1.Orientation = QPageLayout::Portrait;
    QR1.MarginsMm = {10.0, 5.0, 5.0, 5.0};
    QR1.Clock = std::move(clock);

    TitleBand1 = &QR1.AddBand(engine::TBandType::rbTitle, 71.44);
    AddCaption(*TitleBand1, 10.58, 4.23, QStringLiteral("Proračun transformatora"), Font(12));
    TitleBand1->Add(engine::TQRSysData{150.28, 4.76, Font(10)});
    TitleBand1->Add(engine::TQRShape{6.35, 12.70, 190.76 - 6.35, 2.38});
    AddCaption(*TitleBand1, 10.58, 20.37, QStringLiteral("Parametri proračuna"), Font(10, true));
    LBmax = AddRow(*TitleBand1, {0, 27.52, QStringLiteral("Max magn.indukcija Bmax"), 27.52,
                                 QStringLiteral("T")});
    LGp = AddRow(*TitleBand1, {0, 33.87, QStringLiteral("Gustina struje primara"), 33.87,
                               QStringLiteral("A/mm^2")});
    LGs = AddRow(*TitleBand1, {0, 40.22, QStringLiteral("Gustina struje sekundara"), 40.22,
                               QStringLiteral("A/mm^2")});
    LSfe = AddRow(*TitleBand1, {0, 51.59, QStringLiteral("Usvojen poprečni presek"), 51.59,
                                QStringLiteral("cm^2")});
    LKoef = AddRow(*TitleBand1, {1, 27.52, QStringLiteral("Koef.korisnog dejstva"), 27.52, {}});
    LFreq =
        AddRow(*TitleBand1, {1, 33.87, QStringLiteral("Frekvenca"), 33.87, QStringLiteral("Hz")});

    QRBand5 = &QR1.AddBand(engine::TBandType::rbDetail, 33.07);
    const TWindingValues primary = AddWinding(*QRBand5, QStringLiteral("Primar"));
    LPp = primary.power, LUp = primary.voltage, LIp = primary.current;
    LNp = primary.turns, LDp = primary.diameter, LLp = primary.length;

    ChildBand1 = &QR1.AddChildBand(*QRBand5, 33.07);
    const TWindingValues first = AddWinding(*ChildBand1, QStringLiteral("Sekundar 1"));
    LPs1 = first.power, LUs1 = first.voltage, LIs1 = first.current;
    LNs1 = first.turns, LDs1 = first.diameter, LLs1 = first.length;

    ChildBand2 = &QR1.AddChildBand(*ChildBand1, 33.07);
    const TWindingValues second = AddWinding(*ChildBand2, QStringLiteral("Sekundar 2"));
    LPs2 = second.power, LUs2 = second.voltage, LIs2 = second.current;
    LNs2 = second.turns, LDs2 = second.diameter, LLs2 = second.length;

    ChildBand3 = &QR1.AddChildBand(*ChildBand2, 33.07);
    const TWindingValues third = AddWinding(*ChildBand3, QStringLiteral("Sekundar 3"));
    LPs3 = third.power, LUs3 = third.voltage, LIs3 = third.current;
    LNs3 = third.turns, LDs3 = third.diameter, LLs3 = third.length;

    ChildBand4 = &QR1.AddChildBand(*ChildBand3, 33.07);
    const TWindingValues fourth = AddWinding(*ChildBand4, QStringLiteral("Sekundar 4"));
    LPS4 = fourth.power, LUs4 = fourth.voltage, LIs4 = fourth.current;
    LNs4 = fourth.turns, LDs4 = fourth.diameter, LLs4 = fourth.length;

    PageFooterBand1 = &QR1.AddBand(engine::TBandType::rbPageFooter, 4.76);
    PageFooterBand1->TopFrame = true;
    AddCaption(*PageFooterBand1, 10.58, 0.53, FooterText(), Font(6));
}
