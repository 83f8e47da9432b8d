#pragma once
// The calls of libcups the engine makes itself: handing over a print job and asking whether the
// print server answers. The library is loaded at the first of them, not with the program: it
// brings some twenty libraries of its own (TLS, Kerberos, service discovery), whose loading would
// cost every start-up a few milliseconds. By then Qt's printer support has loaded it anyway.

#include <QString>

#include <cups/cups.h>

namespace engine {

struct TCupsLibrary {
    decltype(&cupsAddOption) addOption = nullptr;
    decltype(&cupsPrintFile) printFile = nullptr;
    decltype(&cupsLastErrorString) lastErrorString = nullptr;
    decltype(&cupsFreeOptions) freeOptions = nullptr;
    decltype(&cupsServer) server = nullptr;
    decltype(&ippPort) port = nullptr;
    decltype(&httpConnect2) connect = nullptr;
    decltype(&httpSetTimeout) setTimeout = nullptr;
    decltype(&httpClose) close = nullptr;
    decltype(&ippNewRequest) newRequest = nullptr;
    decltype(&cupsDoRequest) doRequest = nullptr;
    decltype(&ippDelete) deleteMessage = nullptr;
    QString fault;  // why it could not be loaded; empty: loaded
};

// Loaded once, from any thread.
const TCupsLibrary& CupsLibrary();

}  // namespace engine
