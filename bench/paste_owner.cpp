// Owns the X clipboard with a text of the length given, as another program would, until it is
// ended: bench_paste pastes from it through the X server. Prints "ready" once the text is set.

#include <QClipboard>
#include <QGuiApplication>

#include <cstdio>

#include "bench/PastedText.h"

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: paste_owner LENGTH digits|mixed\n");
        return 2;
    }
    QGuiApplication::clipboard()->setText(
        bench::PastedText(args[1].toInt(), args[2] == QLatin1String("mixed")));
    std::printf("ready\n");
    std::fflush(stdout);
    return QGuiApplication::exec();
}
