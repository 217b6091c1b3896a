/*
 * Turns vertex and fragment source into a linked GL program and sets its uniforms by name. Build
 * compiles both stages, links them and adopts the result; each Set overload then goes through
 * Location, which asks the driver once per name and remembers the answer.
 */
#include "engine/backend/gl/GlShader.h"

#include <cstdio>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace engine {

namespace {
GLuint Compile(const char* name, GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The extra byte keeps the buffer non-empty and zero-terminated even when the driver
        // reports a log length of 0.
        std::vector<char> log(static_cast<size_t>(len) + 1);
        glGetShaderInfoLog(s, len, nullptr, log.data());
        std::fprintf(stderr, "GL: %s %s shader failed to compile:\n%s\n", name,
                     type == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

bool GlShader::Build(const char* name, const char* vs, const char* fs) {
    ++builds_;
    GLuint v = Compile(name, GL_VERTEX_SHADER, vs);
    GLuint f = Compile(name, GL_FRAGMENT_SHADER, fs);
    // Tested only after both stages have compiled, so one run logs the errors of both.
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Attached shaders are only marked here; GL frees them together with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof(log) - 1, nullptr, log);
        std::fprintf(stderr, "GL: %s program failed to link:\n%s\n", name, log);
        glDeleteProgram(p);
        return false;
    }
    // Replaced only after a successful link, so a failed rebuild leaves the previous program and
    // its locations usable.
    if (program_) glDeleteProgram(program_);
    program_ = p;
    locations_.clear();
    return true;
}

GLint GlShader::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    const GLint loc = glGetUniformLocation(program_, uniform);
    // A name the program lacks is cached as -1, which glUniform calls silently ignore.
    locations_.emplace(uniform, loc);
    return loc;
}

// glUniform calls write to the program in use, so call Use() before any Set.
void GlShader::Set(const char* u, int v) { glUniform1i(Location(u), v); }
void GlShader::Set(const char* u, float v) { glUniform1f(Location(u), v); }
void GlShader::Set(const char* u, const glm::vec2& v) { glUniform2fv(Location(u), 1, &v[0]); }
void GlShader::Set(const char* u, const glm::vec3& v) { glUniform3fv(Location(u), 1, &v[0]); }
void GlShader::Set(const char* u, const glm::vec4& v) { glUniform4fv(Location(u), 1, &v[0]); }
void GlShader::Set(const char* u, const glm::mat3& m) {
    glUniformMatrix3fv(Location(u), 1, GL_FALSE, glm::value_ptr(m));
}
void GlShader::Set(const char* u, const glm::mat4& m) {
    glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace engine
