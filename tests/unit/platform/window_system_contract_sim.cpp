// The window-system contract against the in-memory model.
#include "contract/window_system_contract.h"
#include "platform/sim/window_system_sim.h"

namespace korvel::contract {

// Gives the shared window-system contract tests a backend built on SimWindowSystem. It offers a
// factory for a fresh instance and a wait step that runs the pending queued work once and then
// checks the condition. Its clock step advances the simulated time instead of sleeping. The static
// is built once and returned by reference on each call.
const Backend& contractBackend() {
    static const Backend backend{[] { return std::make_unique<SimWindowSystem>(); },
                                 [](WindowSystem& windows, const std::function<bool()>& condition) {
                                     static_cast<SimWindowSystem&>(windows).pumpPending();
                                     return condition();
                                 },
                                 [](WindowSystem& windows, std::chrono::milliseconds time) {
                                     static_cast<SimWindowSystem&>(windows).advanceClock(time);
                                 }};
    return backend;
}

}  // namespace korvel::contract
