#include "platform/net/Resolution.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/net/TcpWait.h"

namespace platform::tcp {

namespace {

// Shared by the waiting connect and the resolver's thread; the last of the
// two to let go frees it.
struct Resolution {
  std::mutex mutex;
  bool resolved = false;
  AddressList addresses;
  // Raised once the resolver has returned.
  CancelSignal finished;
};

}  // namespace

void AddAddress(AddressList& addresses, int family, int socketType, int protocol, const void* sockaddr,
                std::size_t size) {
  SocketAddress entry;
  if (size > entry.bytes.size()) return;
  entry.family = family;
  entry.socketType = socketType;
  entry.protocol = protocol;
  std::memcpy(entry.bytes.data(), sockaddr, size);
  entry.size = size;
  addresses.push_back(entry);
}

TcpOutcome ResolveWithin(Resolver resolve, const WaitLimits& limits, AddressList& addresses) {
  if (limits.cancel.Cancelled()) return TcpOutcome::Cancelled;
  std::shared_ptr<Resolution> shared;
  try {
    shared = std::make_shared<Resolution>();
    std::thread([shared, resolve = std::move(resolve)] {
      AddressList found;
      bool resolved = false;
      try {
        resolved = resolve(found);
      } catch (const std::bad_alloc&) {
        // Nobody may be waiting any more: what could not be had is no address.
      }
      {
        const std::lock_guard lock(shared->mutex);
        shared->resolved = resolved;
        shared->addresses = std::move(found);
      }
      shared->finished.Cancel();
    }).detach();
  } catch (const std::system_error&) {
    return TcpOutcome::Broken;
  }
  const Ready ready = WaitForSignal(shared->finished, limits);
  if (ready != Ready::Yes) return OutcomeOf(ready);
  const std::lock_guard lock(shared->mutex);
  if (!shared->resolved || shared->addresses.empty()) return TcpOutcome::NoAddress;
  addresses = std::move(shared->addresses);
  return TcpOutcome::Done;
}

}  // namespace platform::tcp
