#pragma once
// The hyperlink label: a blue underlined caption that opens a web address. Bold while the pointer
// moves over it, navy while the left button is held, purple once clicked. The hint shows the
// address; a right click offers "Copy Address" and "Launch". It takes no focus.
// The opener is handed in (the desktop's default browser in the program, a recorder in tests).

#include <QColor>
#include <QUrl>
#include <QWidget>

#include <functional>

class QMenu;

class TLinkLabel : public QWidget {
    Q_OBJECT
public:
    using TOpener = std::function<void(const QUrl&)>;

    TLinkLabel(const QString& caption, const QUrl& address, TOpener opener,
               QWidget* parent = nullptr);

    static constexpr QColor kColorNormal{0, 0, 255};
    static constexpr QColor kColorPressed{0, 0, 128};
    static constexpr QColor kColorVisited{128, 0, 128};

    QString Caption() const { return caption_; }
    QUrl Address() const { return address_; }
    // The colour and weight the caption is drawn in now.
    QColor CaptionColor() const;
    bool IsBold() const { return hovered_; }
    QMenu* PopupMenu() const { return menu_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Launch();
    void CopyAddress();

    QString caption_;
    QUrl address_;
    TOpener opener_;
    QMenu* menu_;
    bool hovered_ = false;
    bool pressed_ = false;
    bool visited_ = false;
};
