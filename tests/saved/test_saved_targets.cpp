// Save on every kind of target: the message the error box shows and what is on disk after it,
// and a name the file system cannot hold.

#include <QTest>

#include "SamplePages.h"
#include "WriteTargets.h"
#include "engine/SavedReport.h"
#include "engine/SavedReportFile.h"
#include "engine/SavedReportMessages.h"

using namespace write_targets;

class TestSavedTargets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void targets_data() { AddTargetRows(); }
    void targets();
    void nameNotEncodable();
};

void TestSavedTargets::targets() {
    QFETCH(Kind, kind);
    QFETCH(QString, explanation);
    const TTarget target(kind);
    if (!target.ready()) return;
    const std::optional<QByteArray> message = RunAsWriter([&] {
        const auto fault = engine::SaveReportFile(target.path(), saved_test::SeveralPages());
        return fault ? fault->message.toUtf8() : QByteArray();
    });
    QVERIFY(message);
    QCOMPARE(QString::fromUtf8(*message),
             explanation.isEmpty()
                 ? QString()
                 : engine::saved_messages::CannotCreateFile(target.path(), explanation));
    target.CheckOutcome(explanation, engine::WriteSavedReport(saved_test::SeveralPages()).left(16));
}

void TestSavedTargets::nameNotEncodable() {
    const TTarget target(Kind::Absent);
    // A lone surrogate has no UTF-8 form: written, it would become another name.
    const QString name = target.path() + QChar(0xD800);
    const auto fault = engine::SaveReportFile(name, saved_test::SeveralPages());
    QVERIFY(fault);
    QCOMPARE(fault->message, engine::saved_messages::CannotCreateFile(
                                 name, engine::saved_messages::NameNotEncodable()));
    target.CheckOutcome(QStringLiteral("refused"), {});
}

QTEST_GUILESS_MAIN(TestSavedTargets)
#include "test_saved_targets.moc"
