#pragma once
#include <string>
#include <string_view>
#include "engine/core/Result.h"

namespace engine {

// One linked GLSL program. The sources are given without a #version line:
// Build puts the header of the context's language in front (desktop GLSL
// 3.30 core or GLSL ES 3.00), so one source serves both. Needs a current
// context for every call; the owner destroys it before the context goes.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // The version line and precision defaults for the context.
    static std::string Header(bool gles);

    // Compiles and links; on failure the message carries the compiler's log.
    Result<void> Build(std::string_view label, bool gles, std::string_view vertex, std::string_view fragment);
    void Destroy();
    void Use() const;
    // -1 for a uniform the program does not use.
    int Uniform(const char* name) const;
    unsigned int id() const { return _id; }

private:
    unsigned int _id = 0;
};

} // namespace engine
