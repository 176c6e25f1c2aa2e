#pragma once
#include "common/server_state.h"
#include "protocol/command_table.h"
#include "protocol/network_pool.h"
#include "protocol/tcp_service.h"
#include "shell/services.h"
#include "web/content_service.h"

namespace tervala::testing {

// Both real services on loopback behind Services, for screens that start and
// stop them. The settings' ports should be "0" so that the system chooses.
struct LiveServices {
  explicit LiveServices(ServerState& state)
      : tcp(state, commands, pool.context()), handler(state), http(pool.context(), handler),
        services(state, tcpSwitch, httpSwitch) {
    pool.start();
  }
  ~LiveServices() {
    tcp.stop();
    http.stop();
    pool.stop();
  }

  NetworkPool pool{2};
  CommandTable commands = makeCommandTable();
  TcpService tcp;
  ContentHandler handler;
  ContentService http;
  NetworkServiceOf<TcpService> tcpSwitch{tcp};
  NetworkServiceOf<ContentService> httpSwitch{http};
  Services services;
};

}  // namespace tervala::testing
