#pragma once
// "Premotavanje": the inputs of rewinding a transformer one has, in the check window; checked, its
// fields show and count, unchecked the check is of a new transformer. The core
// "standardno" (the scrapless one of A and B) or "izmereno" with its measured figures, the test
// winding ("Probni namotaj": turns and the voltage read across them) and "Primar ostaje" with the
// primary's build and, when measured, its resistance at 20 °C. Fields are read when one is left
// (or Enter pressed) and when a choice changes; inputs that cannot be used show their fault here
// and change nothing. It also shows what the check found: the test winding's figures and, when A
// and B are not the measured core, "Unesi u A i B".

#include <QGroupBox>
#include <QString>

#include <functional>

#include "check/DesignCheck.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TRewindBlock : public QGroupBox {
    Q_OBJECT
public:
    // `design` gives the main window's design as the check reads it (its A and B give the core when
    // it is not measured); `bobbinWall` is the check's assumption.
    TRewindBlock(std::function<check::TDesignTexts()> design, double bobbinWall,
                 QWidget* parent = nullptr);

    // What the latest check found.
    void ShowCheck(const check::TCheck& check);

    const check::TRewind& Rewind() const { return rewind_; }
    QString Fault() const;
    QString Findings() const;

Q_SIGNALS:
    void RewindChosen(const check::TRewind& rewind);
    // The measured tongue and stack as A and B's texts, to type into the main window.
    void EnterMeasured(const check::TCoreTexts& texts);

private:
    // Reads the fields, as leaving one does: RewindChosen when they are usable and differ from the
    // rewind in use, else their fault shown.
    void Read();
    QLineEdit* Field(const char* name, const QString& placeholder);
    void ShowFault(const QString& fault);
    void Choose(const check::TRewind& rewind);

    std::function<check::TDesignTexts()> design_;
    double bobbinWall_;
    check::TRewind rewind_;
    std::optional<check::TCoreTexts> enter_;

    QWidget* body_ = nullptr;
    QComboBox* coreKind_ = nullptr;
    QLineEdit *tongue_ = nullptr, *windowWidth_ = nullptr, *windowHeight_ = nullptr,
              *stack_ = nullptr, *outerLeg_ = nullptr, *yoke_ = nullptr;
    QLineEdit *testTurns_ = nullptr, *testVolts_ = nullptr;
    QCheckBox* keep_ = nullptr;
    QLineEdit *build_ = nullptr, *resistance_ = nullptr;
    QLabel* fault_ = nullptr;
    QLabel* findings_ = nullptr;
    QPushButton* enterMeasured_ = nullptr;
};
