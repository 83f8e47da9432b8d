#pragma once
// A captioned group panel: a filled caption bar across the top and a frame open at the bottom.
// It holds the main window's labels and fields; it never collapses and takes no focus. While the
// left button is held on its free background the cursor is the pointing hand.

#include <QColor>
#include <QString>
#include <QWidget>

class TJvgGroupBox : public QWidget {
    Q_OBJECT
public:
    TJvgGroupBox(const QString& caption, const QColor& captionColor, QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    QColor CaptionActive() const { return captionColor_; }
    int CaptionBarHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString caption_;
    QColor captionColor_;
};
