#pragma once
// Whether the print server answers at all, asked on a connection of our own before Qt's printer
// support is asked anything. Qt's questions go through libcups' connection of the thread, which
// waits a minute for each answer and cannot be told otherwise: a server that accepts and never
// answers would keep their thread and its connection for minutes after the window gave up.

#include <chrono>

namespace engine {

// How long the server has to take the connection and answer; below the window's wait for the
// printer system, so that the asking thread has ended when the window gives its answer.
inline constexpr std::chrono::milliseconds kPrintServerAnswerLimit{2000};

// True when the server took the connection, or let it hang, and gave no answer within
// kPrintServerAnswerLimit; the connection is closed by then. A server that refuses or does not
// exist is not silent: Qt finds that out as quickly and goes on with the printers it finds
// otherwise.
bool PrintServerSilent();

}  // namespace engine
