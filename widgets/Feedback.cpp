#include "widgets/Feedback.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

#include "design/Faults.h"

void TFeedback::Error(const QString& message) {
    ShowErrorBox(QString::fromStdString(design::ErrorBoxText(message.toStdString())));
}

void TSystemFeedback::ShowErrorBox(const QString& text) {
    QMessageBox::critical(QApplication::activeWindow(), QGuiApplication::applicationDisplayName(),
                          text, QMessageBox::Ok);
}

void TSystemFeedback::ShowMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void TSystemFeedback::Beep() {
    QApplication::beep();
}
