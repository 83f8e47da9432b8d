// The E-core drawing: its size, the colours of its faces and its black edges.

#include <QTest>

#include "main_window/CorePicture.h"

class TestCorePicture : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void faces_data();
    void faces();
    void stretchedIntoItsBox();
};

void TestCorePicture::faces_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("colour");
    const QColor front(192, 0, 0), side(128, 0, 0), centreTop(255, 128, 64), white(Qt::white),
        black(Qt::black);
    QTest::newRow("left leg, front") << QPoint(75, 300) << front;
    QTest::newRow("centre leg, front") << QPoint(450, 300) << front;
    QTest::newRow("right leg, front") << QPoint(826, 300) << front;
    QTest::newRow("yoke, front") << QPoint(450, 600) << front;
    QTest::newRow("left leg, top") << QPoint(100, 40) << side;
    QTest::newRow("right leg, top") << QPoint(860, 40) << side;
    QTest::newRow("centre leg, top") << QPoint(490, 40) << centreTop;
    QTest::newRow("right side") << QPoint(940, 400) << side;
    QTest::newRow("left window, wall") << QPoint(190, 300) << side;
    QTest::newRow("left window, floor") << QPoint(250, 500) << side;
    QTest::newRow("right window, wall") << QPoint(640, 300) << side;
    QTest::newRow("right window, floor") << QPoint(700, 500) << side;
    QTest::newRow("left window, open") << QPoint(265, 300) << white;
    QTest::newRow("right window, open") << QPoint(712, 300) << white;
    QTest::newRow("between the leg tops") << QPoint(265, 40) << white;
    QTest::newRow("background, top left") << QPoint(10, 10) << white;
    QTest::newRow("background, bottom right") << QPoint(965, 665) << white;
    QTest::newRow("front's left edge") << QPoint(1, 300) << black;
    QTest::newRow("front's bottom edge") << QPoint(450, 675) << black;
    QTest::newRow("front's top edge, centre leg") << QPoint(450, 76) << black;
    QTest::newRow("yoke's edge in the left window") << QPoint(280, 526) << black;
}

void TestCorePicture::faces() {
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);
    const QImage image = DrawCoreLaminations();
    QCOMPARE(image.size(), QSize(978, 678));
    QCOMPARE(QColor(image.pixel(at)).name(), colour.name());
}

void TestCorePicture::stretchedIntoItsBox() {
    TCorePicture picture;
    picture.resize(257, 153);
    const QImage shown = picture.grab().toImage();
    QCOMPARE(shown.size(), QSize(257, 153));
    // The centre leg's front (450, 300) of the drawing lies at (118, 68) of the box.
    QCOMPARE(QColor(shown.pixel(118, 68)).name(), QColor(192, 0, 0).name());
    QCOMPARE(QColor(shown.pixel(70, 68)).name(), QColor(Qt::white).name());
}

QTEST_MAIN(TestCorePicture)
#include "tst_core_picture.moc"
