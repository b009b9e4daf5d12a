// ProjectionComponent: a blob-shadow projector over the world.
//
// On an object above the world looking down. At start it makes the
// single-channel render texture "ShadowRT" (mRenderTexSize square, no depth,
// bilinear, clamped), points the object's Projector (added when missing;
// orthographic, mProjectorSize, ignoring mLayerIgnoreReceiver) at it through
// "_ShadowTex", and adds a camera on the object that clears to opaque black
// and draws the layers mLayerCaster into the texture (orthographic, the same
// size, depth -100, the projector's near and far planes) with the
// replacement shader named replaceshader keyed by "RenderType". So every
// soft disc on the caster layer darkens the ground below it, and only there.
// An unknown replaceshader is logged and the camera draws the casters' plain
// coverage. Content: {"type": "ProjectionComponent", "mProjectorSize": 23,
// "mRenderTexSize": 512, "mLayerCaster": ["Shadow"], "mLayerIgnoreReceiver":
// ["Shadow"], "replaceshader": "BlobShadowCaster"}.
// Owns the render texture; the projector and camera belong to its object and
// let go of the texture when the component goes. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/core/Component.h"

namespace host {
class Camera;
class FieldTable;
class Projector;
class RenderTexture;
}  // namespace host

class ProjectionComponent : public host::Behaviour {
public:
    float mProjectorSize = 23.0f;
    int32_t mRenderTexSize = 2048;
    uint32_t mLayerCaster = 0;
    uint32_t mLayerIgnoreReceiver = 0;
    std::string replaceshader;
    host::Projector* mProjector = nullptr;
    host::Camera* mShadowCam = nullptr;
    host::RenderTexture* mShadowRT = nullptr;

    ProjectionComponent();
    ~ProjectionComponent() override;
    static const host::FieldTable& Fields();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::unique_ptr<host::RenderTexture> m_ownedRT;
};
