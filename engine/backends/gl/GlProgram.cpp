/*
 * Compiles a vertex and a fragment source behind a shared header, links them and owns the
 * resulting program id. Build first drops the program it held and stores the new id only after a
 * successful link, so a failed Build leaves _id at 0. Failures come back as a Result carrying the
 * GL log.
 */
#include "engine/backends/gl/GlProgram.h"
#include "engine/backends/gl/GlApi.h"
#include <vector>

namespace engine {

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating null, so 1 also means an empty log.
    if (length <= 1) return "(no log)";
    std::vector<char> text(static_cast<std::size_t>(length));
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

Result<GLuint> Compile(GLenum stage, const std::string& header, std::string_view body) {
    const GLuint shader = glCreateShader(stage);
    // A string_view need not end in a null, so both lengths are passed explicitly.
    const char* parts[2] = {header.c_str(), body.data()};
    const GLint lengths[2] = {static_cast<GLint>(header.size()), static_cast<GLint>(body.size())};
    glShaderSource(shader, 2, parts, lengths);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log has to be read before the shader is deleted.
        std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        return Result<GLuint>::Fail(log);
    }
    return Result<GLuint>::Ok(shader);
}

} // namespace

GlProgram::~GlProgram() { Destroy(); }

std::string GlProgram::Header(bool gles) {
    if (gles) return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DArray;\n";
    return "#version 330 core\n";
}

Result<void> GlProgram::Build(std::string_view label, bool gles, std::string_view vertex, std::string_view fragment) {
    Destroy();
    const std::string header = Header(gles);
    auto vs = Compile(GL_VERTEX_SHADER, header, vertex);
    if (!vs) return Result<void>::Fail(std::string(label) + " vertex shader: " + vs.Error());
    auto fs = Compile(GL_FRAGMENT_SHADER, header, fragment);
    if (!fs) {
        // Nothing else holds the compiled vertex shader on this path.
        glDeleteShader(vs.Value());
        return Result<void>::Fail(std::string(label) + " fragment shader: " + fs.Error());
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs.Value());
    glAttachShader(program, fs.Value());
    glLinkProgram(program);
    // GL keeps an attached shader alive until its program is deleted, so both can be released here
    // whether or not the link succeeded.
    glDeleteShader(vs.Value());
    glDeleteShader(fs.Value());
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log = InfoLog(program, true);
        glDeleteProgram(program);
        return Result<void>::Fail(std::string(label) + " link: " + log);
    }
    _id = program;
    return Result<void>::Ok();
}

void GlProgram::Destroy() {
    if (_id != 0) glDeleteProgram(_id);
    // With the id at 0 a second Destroy does nothing and Uniform answers -1.
    _id = 0;
}

void GlProgram::Use() const { glUseProgram(_id); }

int GlProgram::Uniform(const char* name) const { return _id != 0 ? glGetUniformLocation(_id, name) : -1; }

} // namespace engine
