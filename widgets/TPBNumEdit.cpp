#include "widgets/TPBNumEdit.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

#include "design/Faults.h"
#include "widgets/Feedback.h"

namespace {

QString ToQString(const std::string& text) {
    return QString::fromStdString(text);
}

// Every locale's decimal separator is a single character.
QChar SeparatorOf(const design::TNumberFormat& format) {
    const QString separator = ToQString(format.decimal);
    return separator.size() == 1 ? separator.front() : QChar(u'.');
}

}  // namespace

TPBNumEdit::TPBNumEdit(TFeedback& feedback, design::TNumberFormat format, QWidget* parent)
    : TPBNumEdit(feedback, std::move(format), 2, 0, parent) {}

TPBNumEdit::TPBNumEdit(TFeedback& feedback, design::TNumberFormat format, int decimals,
                       long double value, QWidget* parent)
    : QLineEdit(parent),
      feedback_(feedback),
      format_(std::move(format)),
      separator_(SeparatorOf(format_)),
      decimals_(decimals),
      disabledColor_(QGuiApplication::palette().color(QPalette::Active, QPalette::Button)) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFrame(false);  // paintEvent draws the border
    // Every way into the text goes through the entry rules: no context menu with its undo and
    // paste, no drops, no input-method composition (the characters arrive as keys instead).
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Set here and not handed to QLineEdit: it would lay the text out in the application's
    // default font first, loading a font that no field uses.
    setText(ToQString(design::TextOfValue(value, decimals_, format_)));
    UpdateLook();
}

void TPBNumEdit::SetDecimals(int decimals) {
    decimals_ = decimals;
    try {
        SetValue(Value());
    } catch (const design::TCalcFault&) {
        // An unreadable text stays as it is; it is reported when it is read.
    }
}

void TPBNumEdit::SetRange(long double minValue, long double maxValue) {
    minValue_ = minValue;
    maxValue_ = maxValue;
}

void TPBNumEdit::SetDisabledColor(const QColor& color) {
    disabledColor_ = color;
    UpdateLook();
}

long double TPBNumEdit::Value() const {
    return design::ValueOfText(text().toStdString(), format_);
}

void TPBNumEdit::SetValue(long double value) {
    SetText(ToQString(design::TextOfValue(value, decimals_, format_)));
}

void TPBNumEdit::SetText(const QString& text) {
    if (text == this->text()) return;
    setText(text);
    Q_EMIT OnChange();
}

TNumEntry TPBNumEdit::Rules() const {
    return TNumEntry(decimals_, separator_, ToQString(design::TextOfValue(0, decimals_, format_)),
                     maxLength());
}

TNumEntryState TPBNumEdit::EntryState() const {
    TNumEntryState state;
    state.text = text();
    state.caret = cursorPosition();
    if (hasSelectedText()) {
        state.selectionStart = selectionStart();
        state.selectionLength = selectionLength();
    }
    return state;
}

// The text is complete and the caret placed before OnChange is raised, so a handler that reads
// or writes this field meets it in its final state.
void TPBNumEdit::Commit(const TNumEntryState& state) {
    const bool changed = state.text != text();
    if (changed) setText(state.text);
    deselect();
    setCursorPosition(state.caret);
    if (changed) Q_EMIT OnChange();
}

void TPBNumEdit::Beep(int times) {
    for (; times > 0; --times) feedback_.Beep();
}

void TPBNumEdit::Copy() {
    if (!hasSelectedText()) return;
    QString copied = selectedText();
    const QString thousands = ToQString(format_.thousands);
    if (!thousands.isEmpty()) copied.remove(thousands);
    QGuiApplication::clipboard()->setText(copied);
}

void TPBNumEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        Copy();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        Copy();
        TNumEntryState state = EntryState();
        Rules().DeleteSelection(state);
        Commit(state);
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        TNumEntryState state = EntryState();
        const TNumEntryState before = state;
        Beep(Rules().Paste(state, QGuiApplication::clipboard()->text()));
        if (state.text != before.text || state.caret != before.caret ||
            state.selectionLength != before.selectionLength)
            Commit(state);
        return;
    }
    switch (event->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete: {
            TNumEntryState state = EntryState();
            Rules().Delete(state, event->key() == Qt::Key_Backspace);
            Commit(state);
            return;
        }
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            QLineEdit::keyPressEvent(event);
            return;
        case Qt::Key_Up:
        case Qt::Key_Down: {
            // A single-line edit moves the caret up as left and down as right, Shift selecting.
            QKeyEvent sideways(event->type(),
                               event->key() == Qt::Key_Up ? Qt::Key_Left : Qt::Key_Right,
                               event->modifiers());
            QLineEdit::keyPressEvent(&sideways);
            event->setAccepted(sideways.isAccepted());
            return;
        }
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->ignore();  // the window's focus keys
            return;
        case Qt::Key_Escape:
            feedback_.Beep();
            return;
        default:
            break;
    }
    // Keys without a character (Shift, F5, ...) do nothing; Alt and Meta combinations are left to
    // the window; a Ctrl combination other than the clipboard's is a control character.
    const QString typed = event->text();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (typed.isEmpty() || (!(modifiers & Qt::ControlModifier) &&
                            (modifiers & (Qt::AltModifier | Qt::MetaModifier)))) {
        event->ignore();
        return;
    }
    if (modifiers & Qt::ControlModifier) {
        feedback_.Beep();
        return;
    }
    TNumEntryState state = EntryState();
    const TNumEntryState before = state;
    Beep(Rules().Type(state, typed));
    if (state.text != before.text || state.caret != before.caret ||
        state.selectionLength != before.selectionLength)
        Commit(state);
}

void TPBNumEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Coming back to the window (after a message box, from another program) is no entry.
    if (!entered_) {
        entered_ = true;
        selectAll();
        selectOnPress_ = event->reason() == Qt::MouseFocusReason;
    }
    UpdateLook();
}

void TPBNumEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    // A field that was never entered loses a focus it never had when a field left before it takes
    // the focus back (see Leave).
    if (!entered_ || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    entered_ = false;
    selectOnPress_ = false;
    holdSelection_ = false;
    UpdateLook();
    Leave();
}

// Leaving the field: the text in the field's format, then the range. The focus is taken back at
// once, inside this focus change, so the field the focus was going to is never entered and never
// left (it raises no OnExit of its own).
void TPBNumEdit::Leave() {
    try {
        SetValue(Value());
        if (HasRange()) {
            const long double value = Value();
            const long double bound =
                value < minValue_ ? minValue_ : (value > maxValue_ ? maxValue_ : value);
            if (bound != value) {
                SetValue(bound);
                feedback_.Beep();
                setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    } catch (const design::TCalcFault& fault) {
        // The text cannot be read (an exponent beyond the extended range): it stays as typed and
        // the fault goes to the error box, as it would from any handler.
        feedback_.Error(ToQString(fault.Message()));
        return;
    }
    Q_EMIT OnExit();
}

// A click into the field selects the whole text as Tab does: the press that brought the focus
// does not place the caret, and holding it does not drag a selection.
void TPBNumEdit::mousePressEvent(QMouseEvent* event) {
    if (selectOnPress_) {
        selectOnPress_ = false;
        holdSelection_ = event->button() == Qt::LeftButton;
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void TPBNumEdit::mouseMoveEvent(QMouseEvent* event) {
    if (holdSelection_) {
        event->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

void TPBNumEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button would paste the X11 selection past the entry rules.
    if (holdSelection_ || event->button() == Qt::MiddleButton) {
        holdSelection_ = false;
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TPBNumEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) UpdateLook();
}

// Background: the window colour while the field holds the focus, button-face otherwise, and
// DisabledColor for a read-only field, whose text the disabled palette draws grey. The border
// leaves room for itself through the text margins.
void TPBNumEdit::UpdateLook() {
    const QPalette system = QGuiApplication::palette();
    const QColor background = entered_ ? system.color(QPalette::Active, QPalette::Base)
                                       : system.color(QPalette::Active, QPalette::Button);
    QPalette look = palette();
    look.setColor(QPalette::Active, QPalette::Base, background);
    look.setColor(QPalette::Inactive, QPalette::Base, background);
    look.setColor(QPalette::Disabled, QPalette::Base, disabledColor_);
    setPalette(look);
    const int border = isEnabled() ? 2 : 1;
    setTextMargins(border, border, border, border);
}

// Editable: the sunken two-pixel edge of a three-dimensional field; read-only: one flat line.
// The lines are filled rather than stroked: on a screen scaled by a fraction a field may stand
// half a device pixel off the grid, where a stroked line at its edge would fall outside it.
void TPBNumEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    const int w = width(), h = height();
    const QPalette& colours = palette();
    if (isEnabled()) {
        // Outer top and left, outer bottom and right, inner top and left, inner bottom and right.
        const QColor dark = colours.color(QPalette::Dark), light = colours.color(QPalette::Light);
        const QColor shadow = colours.color(QPalette::Shadow);
        const QColor midlight = colours.color(QPalette::Midlight);
        painter.fillRect(0, 0, 1, h - 1, dark);
        painter.fillRect(0, 0, w - 1, 1, dark);
        painter.fillRect(0, h - 1, w, 1, light);
        painter.fillRect(w - 1, 0, 1, h, light);
        painter.fillRect(1, 1, 1, h - 3, shadow);
        painter.fillRect(1, 1, w - 3, 1, shadow);
        painter.fillRect(1, h - 2, w - 2, 1, midlight);
        painter.fillRect(w - 2, 1, 1, h - 2, midlight);
    } else {
        const QColor line = colours.color(QPalette::Active, QPalette::WindowText);
        painter.fillRect(0, 0, w, 1, line);
        painter.fillRect(0, h - 1, w, 1, line);
        painter.fillRect(0, 0, 1, h, line);
        painter.fillRect(w - 1, 0, 1, h, line);
    }
}
