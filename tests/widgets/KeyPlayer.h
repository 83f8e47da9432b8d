#pragma once
// Plays a key sequence into a widget: characters as typed, "{name}" for the other keys
// ("{bs}", "{del}", "{left}", "{shift+home}", "{copy}", "{paste}", ...).

#include <QHash>
#include <QString>
#include <QTest>
#include <QWidget>

namespace keyplayer {

struct TKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

inline const QHash<QString, TKey>& NamedKeys() {
    static const QHash<QString, TKey> keys = {
        {QStringLiteral("bs"), {Qt::Key_Backspace, Qt::NoModifier}},
        {QStringLiteral("del"), {Qt::Key_Delete, Qt::NoModifier}},
        {QStringLiteral("left"), {Qt::Key_Left, Qt::NoModifier}},
        {QStringLiteral("right"), {Qt::Key_Right, Qt::NoModifier}},
        {QStringLiteral("home"), {Qt::Key_Home, Qt::NoModifier}},
        {QStringLiteral("end"), {Qt::Key_End, Qt::NoModifier}},
        {QStringLiteral("up"), {Qt::Key_Up, Qt::NoModifier}},
        {QStringLiteral("down"), {Qt::Key_Down, Qt::NoModifier}},
        {QStringLiteral("shift+left"), {Qt::Key_Left, Qt::ShiftModifier}},
        {QStringLiteral("shift+right"), {Qt::Key_Right, Qt::ShiftModifier}},
        {QStringLiteral("shift+home"), {Qt::Key_Home, Qt::ShiftModifier}},
        {QStringLiteral("shift+end"), {Qt::Key_End, Qt::ShiftModifier}},
        {QStringLiteral("shift+up"), {Qt::Key_Up, Qt::ShiftModifier}},
        {QStringLiteral("shift+down"), {Qt::Key_Down, Qt::ShiftModifier}},
        {QStringLiteral("esc"), {Qt::Key_Escape, Qt::NoModifier}},
        {QStringLiteral("enter"), {Qt::Key_Return, Qt::NoModifier}},
        {QStringLiteral("shift"), {Qt::Key_Shift, Qt::ShiftModifier}},
        {QStringLiteral("f5"), {Qt::Key_F5, Qt::NoModifier}},
        {QStringLiteral("copy"), {Qt::Key_C, Qt::ControlModifier}},
        {QStringLiteral("cut"), {Qt::Key_X, Qt::ControlModifier}},
        {QStringLiteral("paste"), {Qt::Key_V, Qt::ControlModifier}},
        {QStringLiteral("ctrl+a"), {Qt::Key_A, Qt::ControlModifier}},
        {QStringLiteral("ctrl+z"), {Qt::Key_Z, Qt::ControlModifier}},
    };
    return keys;
}

inline void Play(QWidget* widget, const QString& keys) {
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (keys[i] == u'{') {
            const qsizetype end = keys.indexOf(u'}', i);
            const QString name = keys.mid(i + 1, end - i - 1);
            QVERIFY2(end > i && NamedKeys().contains(name), qPrintable(name));
            const TKey key = NamedKeys().value(name);
            QTest::keyClick(widget, key.key, key.modifiers);
            i = end;
        } else {
            QTest::keyClick(widget, keys[i].toLatin1());
        }
    }
}

}  // namespace keyplayer
