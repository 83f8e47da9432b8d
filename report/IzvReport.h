#pragma once
// The calculation report QR1 laid out as the one-page A4 report, with its bands and the labels
// that carry the values. No widget: the report form holds it for the program, and the companion,
// which has no Qt Widgets, fills and produces it on its own.

#include <QDateTime>
#include <QObject>

#include <functional>

#include "engine/TQuickRep.h"

class TIzvReport {
public:
    // `clock` gives the date and time printed on the report; `owner` becomes QR1's parent.
    explicit TIzvReport(std::function<QDateTime()> clock, QObject* owner = nullptr);

    engine::TQuickRep QR1;

    engine::TQRBand* TitleBand1 = nullptr;
    engine::TQRBand* QRBand5 = nullptr;  // "Primar"
    engine::TQRBand* ChildBand1 = nullptr;
    engine::TQRBand* ChildBand2 = nullptr;
    engine::TQRBand* ChildBand3 = nullptr;
    engine::TQRBand* ChildBand4 = nullptr;
    engine::TQRBand* PageFooterBand1 = nullptr;

    // The values, each tied to its cell.
    engine::TAQRLabel *LBmax = nullptr, *LGp = nullptr, *LGs = nullptr, *LKoef = nullptr,
                      *LFreq = nullptr, *LSfe = nullptr;
    engine::TAQRLabel *LPp = nullptr, *LUp = nullptr, *LIp = nullptr, *LNp = nullptr,
                      *LDp = nullptr, *LLp = nullptr;
    engine::TAQRLabel *LPs1 = nullptr, *LUs1 = nullptr, *LIs1 = nullptr, *LNs1 = nullptr,
                      *LDs1 = nullptr, *LLs1 = nullptr;
    engine::TAQRLabel *LPs2 = nullptr, *LUs2 = nullptr, *LIs2 = nullptr, *LNs2 = nullptr,
                      *LDs2 = nullptr, *LLs2 = nullptr;
    engine::TAQRLabel *LPs3 = nullptr, *LUs3 = nullptr, *LIs3 = nullptr, *LNs3 = nullptr,
                      *LDs3 = nullptr, *LLs3 = nullptr;
    engine::TAQRLabel *LPS4 = nullptr, *LUs4 = nullptr, *LIs4 = nullptr, *LNs4 = nullptr,
                      *LDs4 = nullptr, *LLs4 = nullptr;
};
