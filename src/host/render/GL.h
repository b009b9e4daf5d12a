// GL: the one place that pulls in the OpenGL 3.3 core prototypes.
//
// glvnd's libOpenGL exports every core entry point, so no loader is needed:
// the prototypes are declared by glcorearb.h with GL_GLEXT_PROTOTYPES.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
