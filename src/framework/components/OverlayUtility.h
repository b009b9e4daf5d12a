// OverlayUtility: whether the debug overlay has a frame open for drawing.
//
// Behaviours' OnOverlay runs whenever the engine's overlay is switched on,
// also in headless runs that have no overlay at all; ImGui may only be
// called while the overlay's frame is open. Main thread only.
#pragma once

namespace GameFrame {

bool OverlayFrameOpen();

}  // namespace GameFrame
