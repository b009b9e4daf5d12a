// ProjectionComponent: the render texture, the projector and the shadow camera.
#include "game/ui/ProjectionComponent.h"

#include "framework/core/GameFrameLog.h"
#include "host/assets/ComponentFields.h"
#include "host/assets/ComponentRegistry.h"
#include "host/core/GameObject.h"
#include "host/render/Camera.h"
#include "host/render/Projection.h"

// Sets up a shadow camera that draws the caster layers into a texture and a projector that casts
// this texture onto the world. Start builds the texture first, because both users are given a raw
// pointer to it, and then configures the projector, from which the camera copies its clip planes.
// OnDestroy undoes the links in the opposite sense, detaching both users before the texture is
// freed.
const host::FieldTable& ProjectionComponent::Fields() {
    static const host::FieldTable table{
        host::Field("mProjectorSize", &ProjectionComponent::mProjectorSize).Above(0.0f),
        host::Field("mRenderTexSize", &ProjectionComponent::mRenderTexSize).Within(1, 8192),
        host::Field("mLayerCaster", &ProjectionComponent::mLayerCaster).Read(host::ReadLayerMask),
        host::Field("mLayerIgnoreReceiver", &ProjectionComponent::mLayerIgnoreReceiver)
            .Read(host::ReadLayerMask),
        host::Field("replaceshader", &ProjectionComponent::replaceshader),
    };
    return table;
}
MERGEDIG_REGISTER_COMPONENT(ProjectionComponent, "ProjectionComponent", host::NotCopied);

ProjectionComponent::ProjectionComponent() = default;

// Defined here, where RenderTexture is a complete type; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
ProjectionComponent::~ProjectionComponent() = default;

void ProjectionComponent::Start() {
    m_ownedRT = std::make_unique<host::RenderTexture>(mRenderTexSize, mRenderTexSize, 0,
                                                      host::RenderTextureFormat::R8);
    mShadowRT = m_ownedRT.get();
    mShadowRT->name = "ShadowRT";
    mShadowRT->antiAliasing = 1;
    mShadowRT->filterMode = host::FilterMode::Bilinear;
    mShadowRT->wrapMode = host::TextureWrapMode::Clamp;

    host::GameObject* self = gameObject();
    mProjector = self->GetComponent<host::Projector>();
    if (!mProjector) mProjector = self->AddComponent<host::Projector>();
    mProjector->orthographic = true;
    // The camera below gets the same size. Both sit on this object, so what the camera sees and
    // what the projector covers line up; changing one without the other would scale or shift the
    // shadows against their casters.
    mProjector->orthographicSize = mProjectorSize;
    mProjector->ignoreLayers = mLayerIgnoreReceiver;
    mProjector->material.SetTexture(host::Projector::ShadowTexProperty, mShadowRT);

    // Unlike the projector, the camera is added without looking for an existing one, so a camera
    // already on the object keeps its settings.
    mShadowCam = self->AddComponent<host::Camera>();
    mShadowCam->clearFlags = host::CameraClearFlags::SolidColor;
    mShadowCam->backgroundColor = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    mShadowCam->orthographic = true;
    mShadowCam->orthographicSize = mProjectorSize;
    mShadowCam->depth = -100.0f;
    // Read from the projector at this moment only; a later change to its planes does not reach the
    // camera.
    mShadowCam->nearClipPlane = mProjector->nearClipPlane;
    mShadowCam->farClipPlane = mProjector->farClipPlane;
    mShadowCam->targetTexture = mShadowRT;
    mShadowCam->cullingMask = mLayerCaster;
    const host::ReplacementShader* shader = host::ReplacementShader::Find(replaceshader);
    // An empty name is passed over silently; only a name that was given and not found is worth a
    // warning. Set-up carries on in both cases.
    if (!shader && !replaceshader.empty())
        GameFrame::Log::Warning("ProjectionComponent on '{0}': no replacement shader '{1}'", self->Path(),
                                replaceshader);
    mShadowCam->SetReplacementShader(shader, "RenderType");
}

// The null checks cover a component destroyed before Start ran, when neither user exists yet.
void ProjectionComponent::OnDestroy() {
    // A camera without its texture would draw the casters onto the screen.
    if (mShadowCam) {
        mShadowCam->targetTexture = nullptr;
        mShadowCam->enabled = false;
    }
    if (mProjector) mProjector->material.SetTexture(host::Projector::ShadowTexProperty, nullptr);
    mShadowCam = nullptr;
    mProjector = nullptr;
    mShadowRT = nullptr;
    // Freed last, after the camera and projector have dropped their pointers to it.
    m_ownedRT.reset();
}
