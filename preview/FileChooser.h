#pragma once
// The file dialogs of the preview window's Save and Restore, behind a small interface: the window
// owns one (the QFileDialog-based one unless a test hands it another), so that no test waits on
// a modal dialog.

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace preview {

class TFileChooser {
public:
    virtual ~TFileChooser() = default;
    // The full file name (folder included) the user confirmed; nothing when cancelled.
    virtual std::optional<QString> SaveFileName(QWidget* parent) = 0;
    virtual std::optional<QString> OpenFileName(QWidget* parent) = 0;
};

// The file-type lists, written as description and pattern joined by "|".
QString SaveTypeList();  // "QuickReport file(*.QRP)|*.QRP"
QString OpenTypeList();  // "QuickReport files (*.qrp)|*.qrp"

// A file-type list as Qt name filters: each description followed by its patterns in parentheses
// ("QuickReport file(*.QRP) (*.QRP)"); patterns joined by ";" become blank-separated.
QStringList NameFiltersOf(const QString& typeList);

// Modal QFileDialogs with the system's default titles: Save without a default extension and
// without asking before replacing a file; Open accepting any name typed, also one that does
// not exist (Restore itself tells the user). The filters show their descriptions only, so the
// user sees each description exactly as written in the type list.
class TDialogFileChooser final : public TFileChooser {
public:
    std::optional<QString> SaveFileName(QWidget* parent) override;
    std::optional<QString> OpenFileName(QWidget* parent) override;
};

}  // namespace preview
