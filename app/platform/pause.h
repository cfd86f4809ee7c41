// Waiting while the windows stay responsive.
#pragma once

namespace tarvex {

// Returns after `seconds` seconds, handling the window events that arrive in
// the meantime.
void Pause(int seconds);

}  // namespace tarvex
