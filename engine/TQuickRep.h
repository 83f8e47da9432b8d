#pragma once
// The report: page settings, bands with their items, printer settings, and the preview, print and
// printer set-up operations. Owned by the report form; the preview windows use it by reference.

#include <QObject>
#include <QPageLayout>
#include <QString>

#include <functional>

namespace engine {

class TQRPrinter;

struct TPrinterSettings {
    int Copies = 1;
    int FirstPage = 0;  // 0: no bound
    int LastPage = 0;   // 0: no bound
    QString PrinterName;  // empty: the system's default printer
};

class TQuickRep : public QObject {
    Q_OBJECT
public:
    explicit TQuickRep(QObject* parent = nullptr);

    TPrinterSettings PrinterSettings;
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;

    // Called with the new document instead of opening a preview of its own.
    std::function<void(TQRPrinter* document)> OnPreview;

    // Ignored while a report is being produced; otherwise makes a new document, starts producing
    // into it and calls OnPreview; returns without waiting for the production.
    void Preview();
    bool IsProducing() const;
    // The document made by the latest Preview (the printer set-up limits its range by it).
    TQRPrinter* CurrentDocument() const;

    // Produces the report anew and prints it on the report's printer with Copies, FirstPage and
    // LastPage. Prints nothing and says nothing when no printer is installed.
    void Print();
    // The system print dialog; on OK stores printer, orientation, copies and range.
    void PrinterSetup(QWidget* parent);
};

}  // namespace engine
