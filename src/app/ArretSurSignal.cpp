// Quitting cleanly when the session asks the program to stop.
#include "ArretSurSignal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler may only write to a descriptor; the event loop reads the other end.
int tube[2] = {-1, -1};

void surSignal(int) {
    const char octet = 1;
    [[maybe_unused]] const ssize_t n = ::write(tube[0], &octet, 1);
}

} // namespace

namespace ArretSurSignal {

void installer() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, tube) != 0)
        return; // the signals keep their default action
    auto* lecteur =
        new QSocketNotifier(tube[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(lecteur, &QSocketNotifier::activated, lecteur, [lecteur] {
        lecteur->setEnabled(false);
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = surSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int s : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(s, &action, nullptr);
}

} // namespace ArretSurSignal
