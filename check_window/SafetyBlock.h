#pragma once
// "Bezbednost": the check window's safety choices and figures. The choices are the rows of the
// table of assumptions that CheckTexts' InSafetyBlock names, in the table's order: a word row a
// combo box, a number row a field read when it is left (or Enter pressed). A value that cannot be
// used (out of its row's range, or a split bobbin's partition not shorter than the latest check's
// winding length) turns its field red, or a choice back to the one in use, and says why under the
// choices, and changes nothing; the rest keep their values. The figures are the latest check's: the
// isolation, SELV per secondary, the heating test against the insulation class, the short circuit,
// the electric-strength tests and that the check is no certification (check_window/SafetyTexts).

#include <QGroupBox>

#include <vector>

#include "check/DesignCheck.h"

class QComboBox;
class QLabel;
class QLineEdit;

class TSafetyBlock : public QGroupBox {
    Q_OBJECT
public:
    explicit TSafetyBlock(const design::TNumberFormat& format, QWidget* parent = nullptr);

    // The block's choices put into `assumptions`; its other members left as they are.
    void CopyTo(check::TAssumptions& assumptions) const;
    // What the latest check found.
    void ShowCheck(const check::TCheck& check);

    QString Fault() const;
    QString Figures() const;

Q_SIGNALS:
    // A choice changed to a usable value: the check is to be made again.
    void SafetyChosen();

private:
    struct TChoice {
        const check::TAssumptionRow* row = nullptr;
        QComboBox* words = nullptr;   // a word row's
        QLineEdit* number = nullptr;  // a number row's
    };
    // Reads choice `at`'s control into the block's assumptions when its value can be used.
    void Read(std::size_t at);
    void ShowFaults();
    void EnableForTheBobbin();

    const design::TNumberFormat& format_;
    check::TAssumptions chosen_;
    double windingLength_ = 0;  // the latest check's core's, which a split bobbin's partition needs
    std::vector<TChoice> choices_;
    std::vector<QString> faults_;  // per choice, empty when its value is in use
    QLabel* fault_ = nullptr;
    QLabel* figures_ = nullptr;
};
