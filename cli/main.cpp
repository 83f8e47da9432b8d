// trafo-calc: runs a transformer design from the shell (see --help).

#include <QLocale>
#include <iostream>

#include "cli/Companion.h"

int main(int argc, char** argv) {
    const QLocale locale = QLocale::system();
    const design::TNumberFormat format{locale.decimalPoint().toStdString(),
                                       locale.groupSeparator().toStdString()};
    try {
        const cli::TOptions options =
            cli::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
        return cli::RunCompanion(options, format, std::cout, std::cerr);
    } catch (const cli::TUsageError& error) {
        std::cerr << "trafo-calc: " << error.what() << '\n';
        return 2;
    }
}
