#pragma once
// "Šta ovo jezgro može": the rating of the core entered (check::RateCore) and "Primeni", which
// hands the rated currents, as the fields keep them (one decimal), to whoever types them in. The
// rating takes milliseconds, so it is worked out after the keystroke's frame: Schedule keeps the
// latest design and a short single-shot timer, restarted by every newer one, rates it.

#include <QGroupBox>
#include <QString>
#include <QTimer>

#include <array>
#include <optional>

#include "check/DesignCheck.h"
#include "check/Rating.h"

class QLabel;
class QPushButton;

class TRatingBlock : public QGroupBox {
    Q_OBJECT
public:
    explicit TRatingBlock(QWidget* parent = nullptr);

    // Rates `design` once the window has had its frame; a newer call replaces an older one.
    void Schedule(check::TDesignTexts design, check::TAssumptions assumptions);
    // Rates the scheduled design now (also what the timer does).
    void RateNow();
    // The design could not be read: no rating, and none pending.
    void Clear();
    bool Pending() const { return timer_.isActive(); }

    const std::optional<check::TRating>& Rating() const { return rating_; }
    QString Text() const;

Q_SIGNALS:
    // Is1 to Is4 as texts to type; empty for a secondary the rating leaves alone.
    void Apply(const std::array<QString, 4>& currents);

private:
    void Show();

    QTimer timer_;
    std::optional<check::TDesignTexts> design_;
    check::TAssumptions assumptions_;
    std::optional<check::TRating> rating_;
    std::array<QString, 4> currents_;
    QLabel* text_ = nullptr;
    QPushButton* apply_ = nullptr;
};
