#pragma once
// The flat push button of the main window: a face inside a thin border that lights up under the
// pointer with a raised edge and sinks while the left button is held. Mouse only: it takes no
// focus and emits clicked() when the button is released over it.

#include <QAbstractButton>
#include <QColor>

class TEncartaButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TEncartaButton(const QString& caption, QWidget* parent = nullptr);

    static constexpr QColor kColorBorder{153, 143, 130};
    static constexpr QColor kColorOver{128, 128, 255};
    static constexpr QColor kColorDown{128, 128, 255};
    static constexpr QColor kEdgeLight{248, 244, 237};
    static constexpr QColor kEdgeDark{79, 79, 79};

    bool IsHovered() const { return hovered_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool hovered_ = false;
};
