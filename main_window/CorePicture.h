#pragma once
// The picture of the main window's "Sekundar" panel: a stack of E-shaped core laminations, legs
// upward, front face and the visible faces of its depth, drawn by our own code.

#include <QImage>
#include <QWidget>

// The drawing in its own pixels, 978 x 678, stretched to `size` without keeping its proportions.
inline constexpr QSize kCoreDrawingSize{978, 678};
QImage DrawCoreLaminations(QSize size = kCoreDrawingSize);

// Shows the drawing stretched into the widget's box.
class TCorePicture : public QWidget {
    Q_OBJECT
public:
    explicit TCorePicture(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage stretched_;  // for the current device size
};
