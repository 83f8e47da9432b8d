// The entry of every benchmark that needs the window system: the application and the program's
// fonts first, then Google Benchmark.

#include <QApplication>

#include <benchmark/benchmark.h>

#include "widgets/Fonts.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    fonts::RegisterFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
