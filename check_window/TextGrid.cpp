#include "check_window/TextGrid.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace {

constexpr int kPadding = 6;  // pixels on each side of a text in its cell

}  // namespace

TTextGrid::TTextGrid(QStringList heading, int rightAligned, QWidget* parent)
    : QWidget(parent), heading_(std::move(heading)), rightAligned_(rightAligned) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // It paints all of itself: what lies behind (a captioned box) is not painted again with it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Measure(heading_, QFontMetrics(HeadingFont()));
}

QFont TTextGrid::HeadingFont() const {
    QFont bold = font();
    bold.setBold(true);
    return bold;
}

QString TTextGrid::Text(int row, int column) const {
    if (row < 0 || row >= RowCount() || column < 0 || column >= rows_[std::size_t(row)].size())
        return {};
    return rows_[std::size_t(row)][column];
}

int TTextGrid::RowHeight() const {
    return fontMetrics().height() + 4;
}

bool TTextGrid::Measure(const QStringList& texts, const QFontMetrics& metrics) {
    if (widths_.size() < std::size_t(texts.size())) {
        widths_.resize(std::size_t(texts.size()), 0);
        measuredLength_.resize(std::size_t(texts.size()), -1);
    }
    bool grew = false;
    for (qsizetype c = 0; c < texts.size(); ++c) {
        const std::size_t column = std::size_t(c);
        if (texts[c].size() <= measuredLength_[column]) continue;
        measuredLength_[column] = int(texts[c].size());
        const int width = metrics.horizontalAdvance(texts[c]) + 2 * kPadding;
        if (width > widths_[column]) {
            widths_[column] = width;
            grew = true;
        }
    }
    return grew;
}

void TTextGrid::SetRows(std::vector<QStringList> rows) {
    bool grew = false;
    for (const QStringList& row : rows) grew = Measure(row, fontMetrics()) || grew;
    std::swap(rows_, rows);
    if (grew || RowCount() > reservedRows_) {
        reservedRows_ = std::max(reservedRows_, RowCount());
        updateGeometry();
        update();
        return;
    }
    // Only the cells whose text changed are painted again.
    const std::size_t count = std::max(rows.size(), rows_.size());
    for (std::size_t r = 0; r < count; ++r) {
        for (std::size_t c = 0; c < widths_.size(); ++c) {
            if (Text(rows, r, c) != Text(rows_, r, c)) update(CellRect(int(r), int(c)));
        }
    }
}

QString TTextGrid::Text(const std::vector<QStringList>& rows, std::size_t row, std::size_t column) {
    if (row >= rows.size() || qsizetype(column) >= rows[row].size()) return {};
    return rows[row][qsizetype(column)];
}

int TTextGrid::ColumnLeft(int column) const {
    int left = 0;
    for (int c = 0; c < column; ++c) left += ColumnWidth(c);
    return left;
}

// The extra width goes to the first column.
int TTextGrid::ColumnWidth(int column) const {
    int extra = width();
    for (const int w : widths_) extra -= w;
    return widths_[std::size_t(column)] + (column == 0 ? std::max(0, extra) : 0);
}

QRect TTextGrid::CellRect(int row, int column) const {
    const int top = (row + (heading_.isEmpty() ? 0 : 1)) * RowHeight();
    return {ColumnLeft(column), top, ColumnWidth(column), RowHeight()};
}

void TTextGrid::ReserveRows(int rows) {
    reservedRows_ = std::max(reservedRows_, rows);
    updateGeometry();
}

QSize TTextGrid::sizeHint() const {
    int width = 0;
    for (const int w : widths_) width += w;
    const int rows = std::max(reservedRows_, RowCount()) + (heading_.isEmpty() ? 0 : 1);
    return {width, rows * RowHeight() + 1};
}

void TTextGrid::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        std::fill(widths_.begin(), widths_.end(), 0);
        std::fill(measuredLength_.begin(), measuredLength_.end(), -1);
        Measure(heading_, QFontMetrics(HeadingFont()));
        for (const QStringList& row : rows_) Measure(row, fontMetrics());
        updateGeometry();
    }
}

void TTextGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(backgroundRole()));
    const auto drawCell = [&](const QString& text, QRect cell, int column) {
        if (!event->region().intersects(cell)) return;
        const Qt::Alignment align =
            (column >= rightAligned_ ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        painter.drawText(cell.adjusted(kPadding, 0, -kPadding, 0), int(align), text);
    };
    painter.setPen(palette().color(QPalette::WindowText));
    if (!heading_.isEmpty()) {
        painter.setFont(HeadingFont());
        for (int c = 0; c < int(widths_.size()) && c < heading_.size(); ++c)
            drawCell(heading_[c], {ColumnLeft(c), 0, ColumnWidth(c), RowHeight()}, c);
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(0, RowHeight(), width(), RowHeight());
        painter.setPen(palette().color(QPalette::WindowText));
    }
    for (int r = 0; r < RowCount(); ++r) {
        for (int c = 0; c < int(widths_.size()); ++c) drawCell(Text(r, c), CellRect(r, c), c);
    }
}

namespace {

constexpr int kMarkSize = 12;
constexpr int kMarkGap = 6;
constexpr int kLineGap = 3;

}  // namespace

TVerdictList::TVerdictList(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QStringList TVerdictList::Texts() const {
    QStringList texts;
    for (const TLine& line : lines_) texts << line.text;
    return texts;
}

QRect TVerdictList::TextBox(int width) const {
    return {kMarkSize + kMarkGap, 0, std::max(1, width - kMarkSize - kMarkGap), 1 << 20};
}

int TVerdictList::ContentHeight(int width) const {
    int height = 0;
    for (const TLine& line : lines_) {
        height +=
            std::max(
                kMarkSize,
                fontMetrics().boundingRect(TextBox(width), Qt::TextWordWrap, line.text).height()) +
            kLineGap;
    }
    return height;
}

int TVerdictList::heightForWidth(int width) const {
    return width == this->width() ? std::max(reservedHeight_, ContentHeight(width))
                                  : ContentHeight(width);
}

QSize TVerdictList::sizeHint() const {
    return {400, heightForWidth(width() > 0 ? width() : 400)};
}

void TVerdictList::SetLines(std::vector<TLine> lines) {
    lines_ = std::move(lines);
    const int height = ContentHeight(width());
    if (height > reservedHeight_) {
        reservedHeight_ = height;
        updateGeometry();
    }
    update();
}

void TVerdictList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (event->size().width() != event->oldSize().width()) {
        reservedHeight_ = ContentHeight(width());
        updateGeometry();
    }
}

void TVerdictList::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(backgroundRole()));
    painter.setPen(palette().color(QPalette::WindowText));
    int top = 0;
    for (const TLine& line : lines_) {
        QRect box = TextBox(width());
        box.moveTop(top);
        painter.fillRect(
            QRect(0, top + (fontMetrics().height() - kMarkSize) / 2, kMarkSize, kMarkSize),
            line.color);
        QRect used;
        painter.drawText(box, Qt::TextWordWrap, line.text, &used);
        top += std::max(kMarkSize, used.height()) + kLineGap;
    }
}
