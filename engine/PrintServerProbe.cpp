#include "PrintServerProbe.h"

#include <sys/socket.h>

#include "engine/CupsLibrary.h"

namespace engine {
namespace {

using TClock = std::chrono::steady_clock;

// libcups calls KeepWaiting each time a wait of kPollSeconds passes without a byte; 0 gives up.
constexpr double kPollSeconds = 0.1;

struct TPatience {
    TClock::time_point deadline;
    bool expired = false;
};

int KeepWaiting(http_t* /*http*/, void* data) {
    auto& patience = *static_cast<TPatience*>(data);
    patience.expired = TClock::now() >= patience.deadline;
    return patience.expired ? 0 : 1;
}

}  // namespace

bool PrintServerSilent() {
    const TCupsLibrary& cups = CupsLibrary();
    if (!cups.fault.isEmpty()) return false;  // Qt's printer support cannot ask either
    TPatience patience{TClock::now() + kPrintServerAnswerLimit};
    // The server and port libcups' own connection would use (CUPS_SERVER, client.conf, the local
    // socket). Unencrypted: a TLS handshake would wait on a silent server outside our time-out,
    // and a server that wants encryption says so, which is an answer.
    http_t* http =
        cups.connect(cups.server(), cups.port(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1,
                     static_cast<int>(kPrintServerAnswerLimit.count()), nullptr);
    if (!http) return TClock::now() >= patience.deadline;  // it timed out, or was refused
    cups.setTimeout(http, kPollSeconds, KeepWaiting, &patience);
    // The simplest question there is; any answer, an error too, shows the server is there.
    cups.deleteMessage(cups.doRequest(http, cups.newRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
    cups.close(http);
    return patience.expired;
}

}  // namespace engine
