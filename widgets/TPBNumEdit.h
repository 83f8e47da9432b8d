#pragma once
// The numeric field: holds one quantity as its text, with the entry rules that keep that text a
// number of the field's grammar. Its text is the quantity's only home. The main window makes the
// fields, sets their decimals, ranges and colours, and listens to OnChange and OnExit.

#include <QColor>
#include <QLineEdit>

#include "design/Conversions.h"
#include "widgets/NumEntry.h"

class TFeedback;

class TPBNumEdit : public QLineEdit {
    Q_OBJECT
public:
    TPBNumEdit(TFeedback& feedback, design::TNumberFormat format, QWidget* parent = nullptr);
    // With `decimals` and showing `value` from the start: the text is laid out once, not once for
    // each setting (a window of many fields starts noticeably quicker).
    TPBNumEdit(TFeedback& feedback, design::TNumberFormat format, int decimals, long double value,
               QWidget* parent = nullptr);

    int Decimals() const { return decimals_; }
    void SetDecimals(int decimals);  // -1: free
    long double MinValue() const { return minValue_; }
    long double MaxValue() const { return maxValue_; }
    void SetRange(long double minValue, long double maxValue);  // both 0: no range
    QColor DisabledColor() const { return disabledColor_; }
    void SetDisabledColor(const QColor& color);
    const design::TNumberFormat& Format() const { return format_; }

    // ValueOfText of the text; throws design::TCalcFault when it cannot be read.
    long double Value() const;
    // Writes the value in the field's format; OnChange is raised only when the text changes.
    void SetValue(long double value);
    // Replaces the text; OnChange is raised only when the text changes.
    void SetText(const QString& text);

Q_SIGNALS:
    void OnChange();  // exactly when the text changes, by typing or by a write
    void OnExit();    // the field was left with a value inside its range

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TNumEntry Rules() const;
    TNumEntryState EntryState() const;
    void Commit(const TNumEntryState& state);
    void Beep(int times);
    void Copy();
    void Leave();
    bool HasRange() const { return minValue_ != 0 || maxValue_ != 0; }
    void UpdateLook();

    TFeedback& feedback_;
    design::TNumberFormat format_;
    QChar separator_;
    int decimals_ = 2;
    long double minValue_ = 0;
    long double maxValue_ = 0;
    QColor disabledColor_;
    bool entered_ = false;        // the field holds the window's focus (entered and not left)
    bool selectOnPress_ = false;  // the focus came with a mouse press that is still on its way
    bool holdSelection_ = false;  // that press is held: moving it must not change the selection
};
