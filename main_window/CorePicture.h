#pragma once
// The picture of the main window's "Sekundar" panel: a stack of E-shaped core laminations, legs
// upward, front face and the visible faces of its depth, drawn by our own code.

#include <QImage>
#include <QWidget>

// The drawing at its own size, 978 x 678 px.
QImage DrawCoreLaminations();

// Shows the drawing stretched into the widget's box without keeping its proportions.
class TCorePicture : public QWidget {
    Q_OBJECT
public:
    explicit TCorePicture(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage drawing_;
    QImage stretched_;  // for the current device size
};
