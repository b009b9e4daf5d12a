// CameraUtility: which camera is the world's main camera.
//
// The scene's main camera carries the tag "MainCamera". The UI camera and
// the world-UI camera that the framework makes are never taken for it, even
// in a scene whose cameras carry no tag. Main thread only.
#pragma once

namespace host {
class Camera;
}

namespace GameFrame {

// The enabled camera tagged "MainCamera" with the lowest depth; without one,
// the host's main camera unless it is one of the framework's UI cameras.
host::Camera* MainCamera();

}  // namespace GameFrame
