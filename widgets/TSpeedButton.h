#pragma once
// The tool-row button: a small picture, an optional caption whose "&" letter is underlined and
// works as the keyboard accelerator, a hand-pointer cursor, and when flat no frame until the
// pointer is over it. Used by the print-preview window's tool row.

#include <QToolButton>

class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    bool Flat() const { return autoRaise(); }
    void SetFlat(bool flat) { setAutoRaise(flat); }
    // The caption beside the picture; an empty caption shows the picture alone.
    void SetCaption(const QString& caption);
};
