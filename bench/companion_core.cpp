// The text run's baseline: what any Qt Core program that prints a design's 37 lines pays (the
// process, Qt Core, the system locale's separators), without the calculation.

#include <QLocale>

#include <cstdio>
#include <string>

int main() {
    const QLocale locale = QLocale::system();
    const std::string point = QString(locale.decimalPoint()).toStdString();
    std::string text;
    for (int line = 0; line < 36; ++line) {
        text += 'Q';
        text += std::to_string(line);
        text += "\t1";
        text += point;
        text += "00\n";
    }
    text += "CoreTooSmall\tfalse\n";
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
