// Measures for the score board benchmark beyond its own request loop: the throughput wrk reaches
// on an address, and the health check's latency while many clients sit idle on the server.
#pragma once

#include <optional>
#include <string>
#include <vector>

// Requests per second wrk gets from `url` with `connexions` kept-alive connections over
// `secondes`; nothing when wrk is not installed or its output cannot be read.
std::optional<double> debitWrk(const std::string& url, int connexions, int secondes);

// Latencies in milliseconds of up to `requetes` GET `chemin` on 127.0.0.1:`port`, one at a time
// on kept-alive connections, for `secondes` at most, while `inactives` connections, each from a
// loopback address of its own (127.0.0.2, .3, ...), are open and send nothing. A request with no
// answer within 5 s counts as 5,000 ms and opens a new connection.
std::vector<double> latencesSousInactifs(int port, const std::string& chemin, int inactives,
                                         int requetes, double secondes);
