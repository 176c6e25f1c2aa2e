#pragma once
#include <string>
#include <vector>

namespace tervala {

// The machine's local IP addresses (IPv4, then IPv6), one text each, for the
// settings screen's "Сервер доступен на IP-адресах". Filled once at start-up.
std::vector<std::string> localAddresses();

}  // namespace tervala
