// Helpers of the scene tests that read the recording OpenGL facade: counts and positions of calls,
// the blocks of a primitive, their vertices and the texts drawn through the font lists.
#pragma once

#include "gui/math/math3d.h"
#include "platform/gl/recording_gl.h"

#include <algorithm>
#include <string>
#include <vector>

namespace gl_calls {

using Math3d::M3d;
using platform::GLCall;

inline int Count(const std::vector<GLCall>& calls, const char* name) {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const GLCall& c) { return c.name == name; }));
}

inline int CountCall(const std::vector<GLCall>& calls, const char* name, double arg) {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const GLCall& c) {
        return c.name == name && !c.args.empty() && c.args[0] == arg;
    }));
}

inline int Find(const std::vector<GLCall>& calls, const char* name, double arg, int from = 0) {
    for (std::size_t i = static_cast<std::size_t>(from); i < calls.size(); ++i)
        if (calls[i].name == name && (calls[i].args.empty() || calls[i].args[0] == arg))
            return static_cast<int>(i);
    return -1;
}

// The calls between a glBegin of the mode and its glEnd, for each such block.
inline std::vector<std::vector<GLCall>> Blocks(const std::vector<GLCall>& calls, GLenum mode) {
    std::vector<std::vector<GLCall>> blocks;
    bool in = false;
    for (const GLCall& c : calls) {
        if (c.name == "glBegin") {
            in = c.args[0] == mode;
            if (in)
                blocks.emplace_back();
        } else if (c.name == "glEnd") {
            in = false;
        } else if (in) {
            blocks.back().push_back(c);
        }
    }
    return blocks;
}

inline std::vector<M3d> Vertices(const std::vector<GLCall>& block) {
    std::vector<M3d> v;
    for (const GLCall& c : block)
        if (c.name == "glVertex3d")
            v.emplace_back(c.args[0], c.args[1], c.args[2]);
    return v;
}

inline std::string Text(const GLCall& call) {
    std::string s;
    for (double c : call.args)
        s += static_cast<char>(c);
    return s;
}

inline std::vector<std::string> Texts(const std::vector<GLCall>& calls) {
    std::vector<std::string> texts;
    for (const GLCall& c : calls)
        if (c.name == "glCallLists")
            texts.push_back(Text(c));
    return texts;
}

} // namespace gl_calls
