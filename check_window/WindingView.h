#pragma once
// The drawing of the core window in the check window: paints a TWindingDrawing to scale, as
// large as the widget allows, straight on the device at its pixel ratio (no bitmap is scaled).

#include <QTransform>
#include <QWidget>

#include "check_window/WindingDrawing.h"

class TWindingView : public QWidget {
    Q_OBJECT
public:
    explicit TWindingView(QWidget* parent = nullptr);

    void SetDrawing(check_window::TWindingDrawing drawing);
    const check_window::TWindingDrawing& Drawing() const { return drawing_; }
    // From the drawing's millimetres to the widget's logical pixels, at the current size.
    QTransform MmToWidget() const;

    QSize sizeHint() const override { return {320, 360}; }
    QSize minimumSizeHint() const override { return {160, 180}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    check_window::TWindingDrawing drawing_;
};
