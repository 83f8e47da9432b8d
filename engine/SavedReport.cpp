#include "engine/SavedReport.h"

#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>

namespace engine {
namespace {

constexpr std::array<char, 8> kSignature{'\x89', 'Q', 'R', 'P', '\r', '\n', '\x1a', '\n'};
constexpr std::int64_t kHeaderSize = 16;  // signature, version, body length
constexpr std::int64_t kCrcSize = 4;

enum class ItemKind : std::uint8_t {
    Text = 1,
    Rectangle = 2,
    Line = 3,
    FilledRectangle = 4,
    RectangleOutline = 5
};

// Smallest encodings, so that a count can be checked against the bytes left before anything is
// allocated for it.
constexpr std::int64_t kMinPageSize = 8 + 8 + 1 + 4;
constexpr std::int64_t kMinItemSize = 1 + 4 * 8 + 3;  // a filled rectangle

// No drawing measure of a real page comes near these; they keep the painter away from values it
// cannot place (a length of 1e300 mm, a 1e9-point font).
constexpr double kMaxLengthMm = 100000;
constexpr double kMinPaperMm = 1;
constexpr double kMinPointSize = 1;  // no legible text is smaller
constexpr double kMaxPointSize = 1000;

// Bounds on the work a file can ask for (see docs/saved-report-format.md). Our own report is one
// page of at most about 150 items, texts of at most about 100 bytes and 4 fonts.
constexpr std::uint32_t kMaxPages = 9999;  // as many as the page boxes can show
constexpr std::uint32_t kMaxItemsPerPage = 300;
constexpr std::uint32_t kMaxTextBytes = 1000;     // one text or font family
constexpr std::int64_t kMaxPageTextBytes = 8000;  // the texts of one page together
constexpr std::size_t kMaxFonts = 32;  // distinct family, size and weight in the whole file

const std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

class Writer {
public:
    void Bytes(const char* data, std::size_t size) { out_.append(data, qsizetype(size)); }
    void U8(std::uint8_t v) { out_.append(char(v)); }
    void U32(std::uint32_t v) {
        char b[4];
        qToLittleEndian(v, b);
        Bytes(b, 4);
    }
    void F64(double v) {
        char b[8];
        qToLittleEndian(std::bit_cast<std::uint64_t>(v), b);
        Bytes(b, 8);
    }
    void Bool(bool v) { U8(v ? 1 : 0); }
    void Text(const QString& s) {
        const QByteArray utf8 = s.toUtf8();
        U32(std::uint32_t(utf8.size()));
        Bytes(utf8.constData(), std::size_t(utf8.size()));
    }
    void PatchU32(std::int64_t at, std::uint32_t v) { qToLittleEndian(v, out_.data() + at); }
    QByteArray& Out() { return out_; }

private:
    QByteArray out_;
};

void WriteItem(Writer& w, const TTextRun& t) {
    w.U8(std::uint8_t(ItemKind::Text));
    w.F64(t.originMm.x());
    w.F64(t.originMm.y());
    w.Text(t.text);
    w.Text(t.font.family);
    w.F64(t.font.pointSize);
    w.Bool(t.font.bold);
    w.F64(t.opaqueBoxMm.width());
    w.F64(t.opaqueBoxMm.height());
}

void WriteItem(Writer& w, const TRectangle& r) {
    w.U8(std::uint8_t(ItemKind::Rectangle));
    w.F64(r.rectMm.x());
    w.F64(r.rectMm.y());
    w.F64(r.rectMm.width());
    w.F64(r.rectMm.height());
    w.Bool(r.whiteFill);
    w.Bool(r.frame);
    w.F64(r.lineWidthMm);
}

void WriteColor(Writer& w, const QColor& color) {
    w.U8(std::uint8_t(color.red()));
    w.U8(std::uint8_t(color.green()));
    w.U8(std::uint8_t(color.blue()));
}

void WriteItem(Writer& w, const TFilledRectangle& r) {
    w.U8(std::uint8_t(ItemKind::FilledRectangle));
    w.F64(r.rectMm.x());
    w.F64(r.rectMm.y());
    w.F64(r.rectMm.width());
    w.F64(r.rectMm.height());
    WriteColor(w, r.color);
}

void WriteItem(Writer& w, const TRectangleOutline& r) {
    w.U8(std::uint8_t(ItemKind::RectangleOutline));
    w.F64(r.rectMm.x());
    w.F64(r.rectMm.y());
    w.F64(r.rectMm.width());
    w.F64(r.rectMm.height());
    WriteColor(w, r.color);
    w.F64(r.lineWidthMm);
}

void WriteItem(Writer& w, const TLine& l) {
    w.U8(std::uint8_t(ItemKind::Line));
    w.F64(l.fromMm.x());
    w.F64(l.fromMm.y());
    w.F64(l.toMm.x());
    w.F64(l.toMm.y());
    w.F64(l.widthMm);
}

// Reads the body of a saved report. Every read checks the bytes left first; the first fault is
// kept in `error` and makes every later read fail, so the parse code reads straight through.
class Reader {
public:
    Reader(const QByteArray& bytes, std::int64_t begin, std::int64_t end, TLoadError& error)
        : data_(bytes.constData()), pos_(begin), end_(end), error_(error) {}

    bool Failed() const { return error_.kind != TLoadError::Kind::None; }
    std::int64_t Position() const { return pos_; }
    std::int64_t Left() const { return end_ - pos_; }

    void Fail(std::int64_t at, const QString& what) {
        if (Failed()) return;
        error_.kind = TLoadError::Kind::Damaged;
        error_.what = what;
        error_.offset = at;
    }

    std::optional<std::uint8_t> U8() {
        if (!Need(1)) return std::nullopt;
        return std::uint8_t(data_[pos_++]);
    }
    std::optional<std::uint32_t> U32() {
        if (!Need(4)) return std::nullopt;
        const auto v = qFromLittleEndian<std::uint32_t>(data_ + pos_);
        pos_ += 4;
        return v;
    }
    std::optional<double> F64() {
        if (!Need(8)) return std::nullopt;
        const auto v = std::bit_cast<double>(qFromLittleEndian<std::uint64_t>(data_ + pos_));
        pos_ += 8;
        return v;
    }

    // A length or coordinate in millimetres.
    double Length(const char* name, double min = -kMaxLengthMm) {
        const std::int64_t at = pos_;
        const auto v = F64();
        if (!v) return 0;
        if (!std::isfinite(*v)) {
            Fail(at, QStringLiteral("the %1 is not a finite number").arg(QLatin1StringView(name)));
        } else if (*v < min || *v > kMaxLengthMm) {
            Fail(at, QStringLiteral("the %1 %2 mm is out of range")
                         .arg(QLatin1StringView(name))
                         .arg(*v));
        }
        return *v;
    }

    bool Bool(const char* name) {
        const std::int64_t at = pos_;
        const auto v = U8();
        if (!v) return false;
        if (*v > 1) {
            Fail(at, QStringLiteral("the %1 flag has the value %2, not 0 or 1")
                         .arg(QLatin1StringView(name))
                         .arg(*v));
        }
        return *v == 1;
    }

    QString Text(const char* name) {
        const std::int64_t at = pos_;
        const auto size = U32();
        if (!size) return {};
        if (*size > kMaxTextBytes) {
            Fail(at, QStringLiteral("the %1 is %2 bytes long, more than the %3 of any report")
                         .arg(QLatin1StringView(name))
                         .arg(*size)
                         .arg(kMaxTextBytes));
            return {};
        }
        if (std::int64_t(*size) > Left()) {
            Fail(at, QStringLiteral("the %1 is %2 bytes long, but only %3 bytes are left")
                         .arg(QLatin1StringView(name))
                         .arg(*size)
                         .arg(Left()));
            return {};
        }
        // Stateless: a sequence cut at the end is an error; ConvertInitialBom: a leading U+FEFF
        // is text like any other.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless |
                                                         QStringConverter::Flag::ConvertInitialBom);
        QString text = decoder(QByteArrayView(data_ + pos_, qsizetype(*size)));
        if (decoder.hasError()) {
            Fail(pos_, QStringLiteral("the %1 is not valid UTF-8").arg(QLatin1StringView(name)));
            return {};
        }
        pos_ += *size;
        return text;
    }

    // A count of at most `max` things of at least `minSize` bytes each, checked against the
    // bytes left.
    std::uint32_t Count(const char* name, std::uint32_t max, std::int64_t minSize) {
        const std::int64_t at = pos_;
        const auto count = U32();
        if (!count) return 0;
        if (*count > max) {
            Fail(at, QStringLiteral("the %1 %2 is more than the %3 this program reads")
                         .arg(QLatin1StringView(name))
                         .arg(*count)
                         .arg(max));
            return 0;
        }
        if (std::int64_t(*count) > Left() / minSize) {
            Fail(at, QStringLiteral("the %1 %2 is more than the %3 bytes left can hold")
                         .arg(QLatin1StringView(name))
                         .arg(*count)
                         .arg(Left()));
            return 0;
        }
        return *count;
    }

private:
    bool Need(std::int64_t n) {
        if (Failed()) return false;
        if (Left() < n) {
            Fail(pos_, QStringLiteral("the contents end in the middle of a value"));
            return false;
        }
        return true;
    }

    const char* data_;
    std::int64_t pos_;
    std::int64_t end_;
    TLoadError& error_;
};

// The distinct fonts of a file, to bound their number.
class FontCount {
public:
    void Add(Reader& r, std::int64_t at, const TFontSpec& font) {
        if (r.Failed() || std::find(known_.begin(), known_.end(), font) != known_.end()) return;
        if (known_.size() == kMaxFonts) {
            r.Fail(at, QStringLiteral("it uses more than %1 fonts").arg(kMaxFonts));
            return;
        }
        known_.push_back(font);
    }

private:
    std::vector<TFontSpec> known_;
};

TTextRun ReadTextRun(Reader& r, FontCount& fonts, std::int64_t& pageTextBytes) {
    TTextRun t;
    const double x = r.Length("text position");
    const double y = r.Length("text position");
    t.originMm = QPointF(x, y);
    const std::int64_t textAt = r.Position();
    t.text = r.Text("text");
    pageTextBytes += std::max<std::int64_t>(0, r.Position() - textAt - 4);
    if (pageTextBytes > kMaxPageTextBytes) {
        r.Fail(textAt, QStringLiteral("the texts of the page are more than the %1 bytes of any "
                                      "report page")
                           .arg(kMaxPageTextBytes));
    }
    const std::int64_t fontAt = r.Position();
    t.font.family = r.Text("font family");
    const std::int64_t at = r.Position();
    if (const auto size = r.F64()) {
        if (!std::isfinite(*size) || *size < kMinPointSize || *size > kMaxPointSize)
            r.Fail(at, QStringLiteral("the font size %1 is out of range").arg(*size));
        t.font.pointSize = *size;
    }
    t.font.bold = r.Bool("bold");
    fonts.Add(r, fontAt, t.font);
    const double w = r.Length("text box width");
    const double h = r.Length("text box height");
    t.opaqueBoxMm = QSizeF(w, h);
    return t;
}

QRectF ReadRect(Reader& r) {
    const double x = r.Length("rectangle position");
    const double y = r.Length("rectangle position");
    const double w = r.Length("rectangle width");
    const double h = r.Length("rectangle height");
    return QRectF(x, y, w, h);
}

TRectangle ReadRectangle(Reader& r) {
    TRectangle rect;
    rect.rectMm = ReadRect(r);
    rect.whiteFill = r.Bool("fill");
    rect.frame = r.Bool("frame");
    rect.lineWidthMm = r.Length("line width", 0);
    return rect;
}

TLine ReadLine(Reader& r) {
    TLine line;
    const double x1 = r.Length("line start");
    const double y1 = r.Length("line start");
    const double x2 = r.Length("line end");
    const double y2 = r.Length("line end");
    line.fromMm = QPointF(x1, y1);
    line.toMm = QPointF(x2, y2);
    line.widthMm = r.Length("line width", 0);
    return line;
}

// Three bytes red, green, blue: every value is a colour, and it is opaque.
QColor ReadColor(Reader& r) {
    const auto red = r.U8();
    const auto green = r.U8();
    const auto blue = r.U8();
    if (!red || !green || !blue) return {};
    return QColor(*red, *green, *blue);
}

TFilledRectangle ReadFilledRectangle(Reader& r) {
    TFilledRectangle rect;
    rect.rectMm = ReadRect(r);
    rect.color = ReadColor(r);
    return rect;
}

TRectangleOutline ReadRectangleOutline(Reader& r) {
    TRectangleOutline outline;
    outline.rectMm = ReadRect(r);
    outline.color = ReadColor(r);
    outline.lineWidthMm = r.Length("line width", 0);
    return outline;
}

void ReadPage(Reader& r, FontCount& fonts, TPage& page) {
    std::int64_t at = r.Position();
    const double w = r.Length("paper width", 0);
    const double h = r.Length("paper height", 0);
    if (!r.Failed() && (w < kMinPaperMm || h < kMinPaperMm))
        r.Fail(at, QStringLiteral("the paper size %1 x %2 mm is not a paper size").arg(w).arg(h));
    page.paperMm = QSizeF(w, h);
    at = r.Position();
    if (const auto o = r.U8()) {
        if (*o > 1) r.Fail(at, QStringLiteral("the orientation %1 is unknown").arg(*o));
        page.orientation = *o == 1 ? QPageLayout::Landscape : QPageLayout::Portrait;
    }
    const std::uint32_t count = r.Count("item count", kMaxItemsPerPage, kMinItemSize);
    page.items.reserve(count);
    std::int64_t textBytes = 0;
    for (std::uint32_t i = 0; i < count && !r.Failed(); ++i) {
        at = r.Position();
        const auto kind = r.U8();
        if (!kind) break;
        switch (ItemKind(*kind)) {
            case ItemKind::Text:
                page.items.emplace_back(ReadTextRun(r, fonts, textBytes));
                break;
            case ItemKind::Rectangle:
                page.items.emplace_back(ReadRectangle(r));
                break;
            case ItemKind::Line:
                page.items.emplace_back(ReadLine(r));
                break;
            case ItemKind::FilledRectangle:
                page.items.emplace_back(ReadFilledRectangle(r));
                break;
            case ItemKind::RectangleOutline:
                page.items.emplace_back(ReadRectangleOutline(r));
                break;
            default:
                r.Fail(at, QStringLiteral("the item kind %1 is unknown").arg(*kind));
        }
    }
}

bool Refuse(TLoadError& error, TLoadError::Kind kind, std::int64_t at, const QString& what) {
    error.kind = kind;
    error.what = what;
    error.offset = at;
    return false;
}

}  // namespace

std::uint32_t Crc32(const char* data, std::size_t size) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        c = kCrcTable[(c ^ std::uint8_t(data[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

QByteArray WriteSavedReport(const std::vector<TPage>& pages) {
    Writer w;
    w.Bytes(kSignature.data(), kSignature.size());
    w.U32(kSavedReportVersion);
    w.U32(0);  // body length, patched below
    w.U32(std::uint32_t(pages.size()));
    for (const TPage& page : pages) {
        w.F64(page.paperMm.width());
        w.F64(page.paperMm.height());
        w.U8(page.orientation == QPageLayout::Landscape ? 1 : 0);
        w.U32(std::uint32_t(page.items.size()));
        for (const TPageItem& item : page.items)
            std::visit([&w](const auto& i) { WriteItem(w, i); }, item);
    }
    QByteArray& out = w.Out();
    w.PatchU32(12, std::uint32_t(out.size() - kHeaderSize));
    w.U32(Crc32(out.constData() + kSignature.size(), std::size_t(out.size()) - kSignature.size()));
    return out;
}

bool ReadSavedReport(const QByteArray& bytes, std::vector<TPage>& out, TLoadError& error) {
    out.clear();
    error = TLoadError{};
    using Kind = TLoadError::Kind;
    const std::int64_t size = bytes.size();
    const char* data = bytes.constData();

    if (size == 0)
        return Refuse(error, Kind::NotSavedReport, 0, QStringLiteral("the file is empty"));
    const std::int64_t sig = std::int64_t(kSignature.size());
    if (size < sig || std::memcmp(data, kSignature.data(), kSignature.size()) != 0) {
        return Refuse(error, Kind::NotSavedReport, 0,
                      QStringLiteral("it does not begin with the saved-report signature"));
    }
    const auto truncated = [&](std::int64_t needed) {
        return Refuse(
            error, Kind::Damaged, size,
            QStringLiteral("the file ends at byte %1, before byte %2").arg(size).arg(needed));
    };
    if (size < sig + 4) return truncated(sig + 4);
    const auto version = qFromLittleEndian<std::uint32_t>(data + sig);
    if (version == 0)
        return Refuse(error, Kind::Damaged, sig, QStringLiteral("format version 0 does not exist"));
    if (version > kSavedReportVersion) {
        error.version = version;
        return Refuse(
            error, Kind::NewerVersion, sig,
            QStringLiteral("it is in format version %1; this program reads up to version %2")
                .arg(version)
                .arg(kSavedReportVersion));
    }
    if (size < kHeaderSize) return truncated(kHeaderSize);
    const std::int64_t bodySize = qFromLittleEndian<std::uint32_t>(data + 12);
    const std::int64_t bodyEnd = kHeaderSize + bodySize;
    if (size < bodyEnd + kCrcSize) return truncated(bodyEnd + kCrcSize);
    if (size > bodyEnd + kCrcSize) {
        return Refuse(error, Kind::Damaged, bodyEnd + kCrcSize,
                      QStringLiteral("the file goes on after the end of the report"));
    }
    const auto stored = qFromLittleEndian<std::uint32_t>(data + bodyEnd);
    if (stored != Crc32(data + sig, std::size_t(bodyEnd - sig)))
        return Refuse(error, Kind::Damaged, bodyEnd, QStringLiteral("the checksum does not match"));

    Reader r(bytes, kHeaderSize, bodyEnd, error);
    std::vector<TPage> pages(r.Count("page count", kMaxPages, kMinPageSize));
    FontCount fonts;
    for (TPage& page : pages) {
        if (r.Failed()) break;
        ReadPage(r, fonts, page);
    }
    if (!r.Failed() && r.Left() != 0)
        r.Fail(r.Position(), QStringLiteral("unexpected bytes follow the last page"));
    if (r.Failed()) return false;
    out = std::move(pages);
    return true;
}

}  // namespace engine
