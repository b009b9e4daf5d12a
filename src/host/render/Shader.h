// Shader: compiling and linking GLSL 3.30 programs.
//
// A failure to compile is a programming error in our own shader text: it is
// logged with the driver's message and yields program 0, which draws nothing.
// Needs a current GL context; main thread only.
#pragma once

#include <string>
#include <string_view>

#include "host/render/GL.h"

namespace host {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // `defines` is inserted after the version line ("#define LIT 1\n").
    bool Build(std::string_view name, std::string_view vertex, std::string_view fragment,
               std::string_view defines = {});
    GLuint id() const { return m_program; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(m_program, name); }

private:
    GLuint m_program = 0;
};

}  // namespace host
