// The preview window's Save and Restore: file names, replacing, what a restore shows, and that a
// missing, unreadable or damaged file leaves the pages on screen. The dialogs are replaced by a
// scripted chooser, except in the two tests of the real dialogs.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include "engine/SavedReport.h"
#include "engine/SavedReportMessages.h"
#include "engine/TQRPreview.h"
#include "engine/TQRPrinter.h"
#include "engine/TQuickRep.h"
#include "preview/FileChooser.h"
#include "preview/frmPrv_unit.h"
#include "tests/support/RecordingFeedback.h"
#include "tests/support/SamplePages.h"
#include "widgets/Feedback.h"

using namespace engine;

namespace {

// Answers the dialogs with the names a test sets; nothing means the user cancelled.
class TScriptedChooser final : public preview::TFileChooser {
public:
    std::optional<QString> SaveFileName(QWidget*) override {
        ++saveAsked;
        return saveName;
    }
    std::optional<QString> OpenFileName(QWidget*) override {
        ++openAsked;
        return openName;
    }
    std::optional<QString> saveName;
    std::optional<QString> openName;
    int saveAsked = 0;
    int openAsked = 0;
};

QByteArray Contents(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

TPage Numbered(int number) {
    TPage page;
    page.items.push_back(TTextRun{QPointF(15, 15), QStringLiteral("Strana %1").arg(number),
                                  TFontSpec{QStringLiteral("Verdana"), 14, true}, QSizeF()});
    return page;
}

// A shown preview window with a finished document of `pages` pages that arrived as the engine
// delivers them.
struct TShownWindow {
    explicit TShownWindow(int pages) {
        auto owned = std::make_unique<TScriptedChooser>();
        chooser = owned.get();
        window.SetFileChooser(std::move(owned));
        window.Report = &report;
        document.BeginProduction();
        for (int n = 1; n <= pages; ++n) document.AddPage(Numbered(n));
        document.EndProduction();
        window.QRPreview1->SetDocument(&document);
        window.show();
        window.activateWindow();
        QTest::qWait(0);
        QCoreApplication::processEvents();
    }
    QLineEdit* Box(const char* name) const {
        return window.findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    QString Status() const {
        return window.findChild<QLabel*>(QStringLiteral("lblPaginas"))->text();
    }
    TRecordingFeedback feedback;
    TQuickRep report;
    TQRPrinter document;
    TfrmPrv window{feedback};
    TScriptedChooser* chooser = nullptr;
};

}  // namespace

class TestSavedWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saveName_data();
    void saveName();
    void saveReplacesWithoutQuestion();
    void saveOfUnfinishedDocumentWritesNothing();
    void saveCancelledWritesNothing();
    void saveIntoReadOnlyFolder();

    void restoreOnePage();
    void restorePaintsNewPageOne();
    void restoreMissingFile();
    void restoreRefusedKeepsPages_data();
    void restoreRefusedKeepsPages();
    void restoreLeavesTheReport();

    void nameFilters_data();
    void nameFilters();
    void saveDialog();
    void openDialogTakesAMissingName();
};

void TestSavedWindow::saveName_data() {
    QTest::addColumn<QString>("folder");  // below a temporary folder without a dot
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("no dot: .qrp appended") << u"reports"_qs << u"report"_qs << u"report.qrp"_qs;
    QTest::newRow("own extension kept") << u"reports"_qs << u"report.txt"_qs << u"report.txt"_qs;
    QTest::newRow("dot in the folder: nothing appended")
        << u"my.reports"_qs << u"report"_qs << u"report"_qs;
}

void TestSavedWindow::saveName() {
    QFETCH(QString, folder);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QTemporaryDir dir;
    QVERIFY2(!dir.path().contains(u'.'), "the temporary folder must have no dot for this test");
    QVERIFY(QDir(dir.path()).mkdir(folder));
    const QString base = dir.path() + u'/' + folder + u'/';

    TShownWindow shown(2);
    shown.chooser->saveName = base + typed;
    shown.Box("edtZoom")->setFocus();
    shown.window.bSnimiClick();

    QCOMPARE(shown.chooser->saveAsked, 1);
    QCOMPARE(QDir(base).entryList(QDir::Files), QStringList{written});
    QCOMPARE(Contents(base + written), WriteSavedReport(shown.document.Pages()));
    QVERIFY(shown.feedback.errors.isEmpty() && shown.feedback.messages.isEmpty());
    QVERIFY(shown.window.QRPreview1->hasFocus());
}

void TestSavedWindow::saveReplacesWithoutQuestion() {
    QTemporaryDir dir;
    const QString name = dir.filePath(u"report.qrp"_qs);
    QVERIFY(WriteFile(name, WriteSavedReport(saved_test::SeveralPages())));
    TShownWindow shown(1);
    shown.chooser->saveName = name;
    shown.window.bSnimiClick();
    QCOMPARE(Contents(name), WriteSavedReport(shown.document.Pages()));
    QVERIFY(shown.feedback.errors.isEmpty() && shown.feedback.messages.isEmpty());
}

void TestSavedWindow::saveOfUnfinishedDocumentWritesNothing() {
    QTemporaryDir dir;
    TShownWindow shown(0);
    shown.document.BeginProduction();  // being produced again
    shown.document.AddPage(Numbered(1));
    QCoreApplication::processEvents();
    shown.chooser->saveName = dir.filePath(u"report.qrp"_qs);
    shown.window.bSnimiClick();
    shown.document.EndProduction();
    QCOMPARE(shown.chooser->saveAsked, 1);
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    QVERIFY(shown.feedback.errors.isEmpty() && shown.feedback.messages.isEmpty());
    QVERIFY(shown.window.QRPreview1->hasFocus());
}

void TestSavedWindow::saveCancelledWritesNothing() {
    QTemporaryDir dir;
    TShownWindow shown(1);
    shown.Box("edtPgIni")->setFocus();
    shown.window.bSnimiClick();  // no name: cancelled
    QCOMPARE(shown.chooser->saveAsked, 1);
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    QVERIFY(shown.feedback.errors.isEmpty() && shown.feedback.messages.isEmpty());
    QVERIFY(shown.window.QRPreview1->hasFocus());
}

void TestSavedWindow::saveIntoReadOnlyFolder() {
    QTemporaryDir dir;
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::ExeOther));
    const QString folder = dir.filePath(u"locked"_qs);
    QVERIFY(QDir().mkdir(folder));
    QVERIFY(QFile::setPermissions(
        folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    TShownWindow shown(1);
    shown.chooser->saveName = folder + u"/report"_qs;

    // The super-user writes into read-only folders; the click runs as the unprivileged user.
    const bool privileged = geteuid() == 0;
    if (privileged && seteuid(65534) != 0)
        QSKIP(
            "running as the super-user, who cannot act as another user here: no read-only folder");
    shown.window.bSnimiClick();
    if (privileged) QCOMPARE(seteuid(0), 0);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QString message =
        saved_messages::CannotCreateFile(folder + u"/report.qrp"_qs, u"Permission denied"_qs);
    QCOMPARE(shown.feedback.errors, QStringList{message + u'.'});
    QVERIFY(QDir(folder).entryList(QDir::Files).isEmpty());
    QVERIFY(shown.window.QRPreview1->hasFocus());
}

void TestSavedWindow::restoreOnePage() {
    QTemporaryDir dir;
    const QString name = dir.filePath(u"one.qrp"_qs);
    const std::vector<TPage> saved{saved_test::PageWithEveryItemKind()};
    QVERIFY(WriteFile(name, WriteSavedReport(saved)));

    TShownWindow shown(3);
    QCOMPARE(shown.Status(), u"Total : 3 pages"_qs);
    shown.window.bPoslednjaClick();
    shown.window.bMinusZoomClick();
    shown.Box("edtPgIni")->setText(u"2"_qs);
    shown.Box("edtCopias")->setText(u"4"_qs);
    shown.report.PrinterSettings.Copies = 4;
    const int zoom = shown.window.QRPreview1->Zoom();
    QCOMPARE(shown.window.QRPreview1->PageNumber(), 3);

    shown.Box("edtZoom")->setText(u"250"_qs);  // refused: the view keeps its zoom
    QCOMPARE(shown.window.QRPreview1->Zoom(), zoom);

    shown.chooser->openName = name;
    shown.window.bUcitajClick();

    QVERIFY(shown.feedback.errors.isEmpty() && shown.feedback.messages.isEmpty());
    QVERIFY(shown.document.Pages() == saved);
    QCOMPARE(shown.document.Status(), TDocumentStatus::Finished);
    QCOMPARE(shown.window.QRPreview1->PageNumber(), 1);
    QCOMPARE(shown.Status(), u"Total : 1 pages"_qs);
    QCOMPARE(shown.Box("edtPgAtual")->text(), u"1"_qs);
    QCOMPARE(shown.Box("edtPgFim")->text(), u"1"_qs);
    QCOMPARE(shown.Box("edtZoom")->text(), QString::number(zoom));
    QCOMPARE(shown.window.QRPreview1->Zoom(), zoom);
    QCOMPARE(shown.Box("edtPgIni")->text(), u"2"_qs);
    QCOMPARE(shown.Box("edtCopias")->text(), u"4"_qs);
    QCOMPARE(shown.window.ResetPending, false);
    QVERIFY(shown.window.QRPreview1->hasFocus());

    // Save after a restore saves the restored pages.
    shown.chooser->saveName = dir.filePath(u"again.qrp"_qs);
    shown.window.bSnimiClick();
    QCOMPARE(Contents(dir.filePath(u"again.qrp"_qs)), Contents(name));
}

void TestSavedWindow::restorePaintsNewPageOne() {
    // Page 1 is shown before and after: the view must draw the restored page, not keep the old.
    QTemporaryDir dir;
    const QString name = dir.filePath(u"one.qrp"_qs);
    QVERIFY(WriteFile(name, WriteSavedReport({saved_test::PageWithEveryItemKind()})));
    TShownWindow shown(1);
    const QImage before = shown.window.QRPreview1->viewport()->grab().toImage();
    shown.chooser->openName = name;
    shown.window.bUcitajClick();
    QCOMPARE(shown.window.QRPreview1->PageNumber(), 1);
    QVERIFY(shown.window.QRPreview1->viewport()->grab().toImage() != before);
}

void TestSavedWindow::restoreMissingFile() {
    QTemporaryDir dir;
    const QString name = dir.filePath(u"not there.qrp"_qs);
    TShownWindow shown(2);
    const auto before = shown.document.Pages();
    shown.chooser->openName = name;
    shown.window.bUcitajClick();
    QCOMPARE(shown.feedback.messages,
             QStringList{u"Sorry, Not possible to restore file: "_qs + name});
    QVERIFY(shown.feedback.errors.isEmpty());
    QVERIFY(shown.document.Pages() == before);
    QCOMPARE(shown.Status(), u"Total : 2 pages"_qs);
    QVERIFY(shown.window.QRPreview1->hasFocus());
}

void TestSavedWindow::restoreRefusedKeepsPages_data() {
    QTest::addColumn<QByteArray>("contents");  // none: a folder of that name
    QTest::addColumn<QString>("message");      // %1: the full name

    const QByteArray good = WriteSavedReport({saved_test::PageWithEveryItemKind()});
    QByteArray newer = good;
    newer[8] = 2;
    QByteArray flipped = good;
    flipped[40] = char(flipped[40] ^ 0x10);
    QTest::newRow("a folder") << QByteArray()
                              << u"Cannot open file \"%1\". It is not a regular file."_qs;
    QTest::newRow("a text file")
        << QByteArray("Us1 12\nIs1 2\n")
        << u"File \"%1\" is not a saved report: it does not begin with the saved-report "
           "signature."_qs;
    QTest::newRow("newer version")
        << newer
        << u"File \"%1\" was saved by a newer version of the program: it is in format version 2; "
           "this program reads up to version 1."_qs;
    QTest::newRow("cut short") << good.left(good.size() / 2)
                               << QStringLiteral(
                                      "File \"%1\" is damaged at byte %2: the file ends "
                                      "at byte %2, before byte %3.")
                                      .arg(u"%1"_qs, QString::number(good.size() / 2),
                                           QString::number(good.size()));
    QTest::newRow("flipped bit") << flipped
                                 << QStringLiteral(
                                        "File \"%1\" is damaged at byte %2: the "
                                        "checksum does not match.")
                                        .arg(u"%1"_qs, QString::number(good.size() - 4));
}

void TestSavedWindow::restoreRefusedKeepsPages() {
    QFETCH(QByteArray, contents);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString name = dir.filePath(u"report.qrp"_qs);
    if (contents.isEmpty())
        QVERIFY(QDir().mkdir(name));
    else
        QVERIFY(WriteFile(name, contents));

    TShownWindow shown(2);
    shown.window.bSledecaClick();
    const auto before = shown.document.Pages();
    shown.chooser->openName = name;
    shown.window.bUcitajClick();

    QCOMPARE(shown.feedback.errors, QStringList{message.arg(name)});
    QVERIFY(shown.feedback.messages.isEmpty());
    QVERIFY(shown.document.Pages() == before);
    QCOMPARE(shown.window.QRPreview1->PageNumber(), 2);
    QCOMPARE(shown.Box("edtPgAtual")->text(), u"2"_qs);
    QCOMPARE(shown.Box("edtPgFim")->text(), u"2"_qs);
    QCOMPARE(shown.Status(), u"Total : 2 pages"_qs);
    QVERIFY(shown.window.QRPreview1->hasFocus());
}

void TestSavedWindow::restoreLeavesTheReport() {
    // Print produces the report anew from the report, which a restore does not touch.
    QTemporaryDir dir;
    const QString name = dir.filePath(u"other.qrp"_qs);
    QVERIFY(WriteFile(name, WriteSavedReport(saved_test::SeveralPages())));
    TShownWindow shown(1);
    TQRLabel title;
    title.Caption = u"Proračun transformatora"_qs;
    shown.report.AddBand(TBandType::rbTitle, 20).Add(title);
    shown.report.Clock = [] { return QDateTime(QDate(2026, 12, 21), QTime(12, 0)); };
    shown.report.PrinterSettings = TPrinterSettings{3, 1, 2, u"a printer"_qs};
    const std::vector<TPage> produced = shown.report.ProducePages();

    shown.chooser->openName = name;
    shown.window.bUcitajClick();

    QVERIFY(shown.document.Pages() == saved_test::SeveralPages());
    QVERIFY(shown.report.ProducePages() == produced);
    QVERIFY(produced != saved_test::SeveralPages());
    QCOMPARE(shown.report.PrinterSettings.Copies, 3);
    QCOMPARE(shown.report.PrinterSettings.FirstPage, 1);
    QCOMPARE(shown.report.PrinterSettings.LastPage, 2);
    QCOMPARE(shown.report.PrinterSettings.PrinterName, u"a printer"_qs);
}

void TestSavedWindow::nameFilters_data() {
    QTest::addColumn<QString>("typeList");
    QTest::addColumn<QStringList>("filters");
    QTest::newRow("save") << preview::SaveTypeList()
                          << QStringList{u"QuickReport file(*.QRP) (*.QRP)"_qs};
    QTest::newRow("open") << preview::OpenTypeList()
                          << QStringList{u"QuickReport files (*.qrp) (*.qrp)"_qs};
    QTest::newRow("two types, two patterns")
        << u"Reports|*.qrp;*.QRP|All files|*"_qs
        << QStringList{u"Reports (*.qrp *.QRP)"_qs, u"All files (*)"_qs};
}

void TestSavedWindow::nameFilters() {
    QFETCH(QString, typeList);
    QFETCH(QStringList, filters);
    QCOMPARE(preview::NameFiltersOf(typeList), filters);
}

namespace {

// Runs `inspect` on the file dialog once it is open, then accepts it with `fileName` typed in.
void WhenDialogOpens(const std::function<void(QFileDialog&)>& inspect, const QString& fileName) {
    QTimer::singleShot(0, qApp, [inspect, fileName] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        inspect(*dialog);
        dialog->findChild<QLineEdit*>(u"fileNameEdit"_qs)->setText(fileName);
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, as OK would
    });
}

}  // namespace

void TestSavedWindow::saveDialog() {
    QTemporaryDir dir;
    // An existing file without extension: returned as typed, no extension added, no question.
    const QString existing = dir.filePath(u"report"_qs);
    QVERIFY(WriteFile(existing, "old"));
    QStringList filters;
    QString shownFilter;
    QFileDialog::Options options;
    QString suffix = u"unset"_qs;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    WhenDialogOpens(
        [&](QFileDialog& dialog) {
            dialog.setDirectory(dir.path());
            filters = dialog.nameFilters();
            shownFilter = dialog.findChild<QComboBox*>(u"fileTypeCombo"_qs)->currentText();
            options = dialog.options();
            suffix = dialog.defaultSuffix();
            mode = dialog.acceptMode();
        },
        existing);
    preview::TDialogFileChooser chooser;
    const std::optional<QString> chosen = chooser.SaveFileName(nullptr);

    QCOMPARE(filters, QStringList{u"QuickReport file(*.QRP) (*.QRP)"_qs});
    QCOMPARE(shownFilter, u"QuickReport file(*.QRP)"_qs);
    QVERIFY(options.testFlag(QFileDialog::DontConfirmOverwrite));
    QCOMPARE(suffix, QString());
    QCOMPARE(mode, QFileDialog::AcceptSave);
    QCOMPARE(chosen, std::optional<QString>(existing));
}

void TestSavedWindow::openDialogTakesAMissingName() {
    QTemporaryDir dir;
    const QString missing = dir.filePath(u"typed by hand.qrp"_qs);
    QStringList filters;
    QString shownFilter;
    WhenDialogOpens(
        [&](QFileDialog& dialog) {
            dialog.setDirectory(dir.path());
            filters = dialog.nameFilters();
            shownFilter = dialog.findChild<QComboBox*>(u"fileTypeCombo"_qs)->currentText();
        },
        missing);
    preview::TDialogFileChooser chooser;
    const std::optional<QString> chosen = chooser.OpenFileName(nullptr);

    QCOMPARE(filters, QStringList{u"QuickReport files (*.qrp) (*.qrp)"_qs});
    QCOMPARE(shownFilter, u"QuickReport files (*.qrp)"_qs);
    QCOMPARE(chosen, std::optional<QString>(missing));
}

QTEST_MAIN(TestSavedWindow)
#include "tst_saved_window.moc"
