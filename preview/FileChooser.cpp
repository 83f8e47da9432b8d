#include "preview/FileChooser.h"

#include <QFileDialog>

namespace preview {

QString SaveTypeList() {
    // Assembled from its parts as the window always has; the description has no blank before its
    // opening parenthesis.
    const QString extension = QStringLiteral("QRP");
    return QStringLiteral("QuickReport file") + QStringLiteral("(*.") + extension +
           QStringLiteral(")|*.") + extension;
}

QString OpenTypeList() {
    return QStringLiteral("QuickReport files (*.qrp)|*.qrp");
}

QStringList NameFiltersOf(const QString& typeList) {
    const QStringList parts = typeList.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        filters << parts[i] + QStringLiteral(" (") +
                       parts[i + 1].split(u';', Qt::SkipEmptyParts).join(u' ') + u')';
    }
    return filters;
}

namespace {

std::optional<QString> Run(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace

std::optional<QString> TDialogFileChooser::SaveFileName(QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(NameFiltersOf(SaveTypeList()));
    return Run(dialog);
}

std::optional<QString> TDialogFileChooser::OpenFileName(QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOptions(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(NameFiltersOf(OpenTypeList()));
    return Run(dialog);
}

}  // namespace preview
