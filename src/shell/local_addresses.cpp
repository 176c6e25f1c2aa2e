/*
 * Lists the machine's IPv4 and IPv6 interface addresses as text, with IPv4 first and without
 * duplicates.
 */
#include "shell/local_addresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <algorithm>

namespace tervala {

std::vector<std::string> localAddresses() {
  ifaddrs* list = nullptr;
  // If the interface list cannot be read, the result is empty.
  if (::getifaddrs(&list) != 0) return {};
  std::vector<std::string> v4, v6;
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    // Some interfaces have no address attached and are skipped.
    if (!entry->ifa_addr) continue;
    // INET6_ADDRSTRLEN is large enough for both families.
    char text[INET6_ADDRSTRLEN] = {};
    if (entry->ifa_addr->sa_family == AF_INET) {
      const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
      if (::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text)) v4.emplace_back(text);
    } else if (entry->ifa_addr->sa_family == AF_INET6) {
      const auto* address = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
      if (::inet_ntop(AF_INET6, &address->sin6_addr, text, sizeof text)) v6.emplace_back(text);
    }
  }
  ::freeifaddrs(list);
  std::vector<std::string> all;
  // IPv4 entries are added first; an address seen twice, such as one shared by two interfaces,
  // keeps only its first place, and strings are moved rather than copied.
  for (auto* family : {&v4, &v6})
    for (auto& text : *family)
      if (std::find(all.begin(), all.end(), text) == all.end()) all.push_back(std::move(text));
  return all;
}

}  // namespace tervala
