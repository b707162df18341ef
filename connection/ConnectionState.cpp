#include "connection/ConnectionState.h"

#include <iterator>

#include "resources/resource.h"

namespace orvex {

namespace {

// A balloon marks what the child reports: the tunnel up, a restart, its
// end. The states that the user's own click brings are not announced.
constexpr ConnectionStateInfo kStates[] = {
    {ConnectionState::Idle, TextId::TitleIdle, IDI_IDLE, false, false},
    {ConnectionState::Connecting, TextId::TitleConnecting, IDI_BUSY, false, true},
    {ConnectionState::Connected, TextId::TitleConnected, IDI_CONNECTED, true, true},
    {ConnectionState::Reconnecting, TextId::TitleReconnecting, IDI_BUSY, true, true},
    {ConnectionState::Disconnecting, TextId::TitleDisconnecting, IDI_BUSY, false, true},
    {ConnectionState::Disconnected, TextId::TitleDisconnected, IDI_IDLE, true, false},
};

// Each row sits at its state's place.
constexpr bool RowsInOrder() {
  for (std::size_t i = 0; i < std::size(kStates); ++i)
    if (static_cast<std::size_t>(kStates[i].state) != i) return false;
  return true;
}
static_assert(RowsInOrder());
// Every state has its row.
static_assert(std::size(kStates) == kConnectionStateCount);

}  // namespace

const ConnectionStateInfo& StateInfo(ConnectionState state) { return kStates[static_cast<std::uint8_t>(state)]; }

}  // namespace orvex
