#include "app/web/WebDrawDevice.h"

#include <GLES2/gl2.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>

namespace eggspin {
namespace {

// Positions in output pixels, y down, as the drawing code records them.
constexpr const char* kVertexShader = R"(
attribute vec2 position;
attribute vec4 color;
attribute vec2 texCoord;
uniform vec2 size;
varying vec4 tint;
varying vec2 uv;
void main() {
    tint = color;
    uv = texCoord;
    gl_Position = vec4(position.x / size.x * 2.0 - 1.0, 1.0 - position.y / size.y * 2.0, 0.0, 1.0);
})";

// Pictures hold their 32-bit ARGB words as they are (in memory blue, green, red, alpha).
constexpr const char* kFragmentShader = R"(
precision mediump float;
varying vec4 tint;
varying vec2 uv;
uniform sampler2D picture;
void main() {
    gl_FragColor = texture2D(picture, uv).bgra * tint;
})";

unsigned Compile(unsigned kind, const char* source) {
    const unsigned shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    return ok ? shader : 0;
}

unsigned NewTexture() {
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Scaled smoothly, edges clamped (the size need not be a power of two).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Pages are as big as every WebGL gives; pictures up to a quarter of one share them.
constexpr int kPageSize = 2048;
constexpr int kMostShared = 512;

bool SameRect(const PixelRect& a, const PixelRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Whether the current context's renderer is one of the CPU rasterisers browsers fall back to.
// clang-format off
EM_JS(int, eggspin_webgl_on_cpu, (), {
    var gl = typeof GLctx !== 'undefined' ? GLctx : null;
    if (!gl) return 0;
    var info = gl.getExtension('WEBGL_debug_renderer_info');
    var name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
    return /swiftshader|llvmpipe|softpipe|software/i.test(name) ? 1 : 0;
});
// clang-format on

}  // namespace

WebDrawDevice::WebDrawDevice(float canvasWidth, float canvasHeight)
    : PageDrawDevice(static_cast<int>(canvasWidth), static_cast<int>(canvasHeight)), pages_(kPageSize) {}

WebDrawDevice::~WebDrawDevice() {
    if (context_) emscripten_webgl_destroy_context(context_);
}

bool WebDrawDevice::Open(const char* canvasSelector) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;  // the pictures are drawn smooth already
    // The canvas is opaque, so this changes nothing shown; but a browser lays a canvas it is told
    // holds plain colours into the page by reading its pixels back every frame.
    attributes.premultipliedAlpha = true;
    context_ = emscripten_webgl_create_context(canvasSelector, &attributes);
    if (context_ <= 0) {
        context_ = 0;
        error_ = "this browser gives the page no WebGL";
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    onCpu_ = eggspin_webgl_on_cpu() != 0;
    if (!MakeProgram()) {
        error_ = "the page's shaders did not compile";
        return false;
    }
    return true;
}

bool WebDrawDevice::Restore() {
    // What the lost context held is gone with it: only the names are forgotten.
    program_ = buffer_ = 0;
    bufferBytes_ = 0;
    pageTextures_.clear();
    pages_ = ShelfPacker(kPageSize);
    white_ = {};
    lost_ = false;
    if (!MakeProgram()) {
        error_ = "the page's shaders did not compile";
        return false;
    }
    return true;
}

bool WebDrawDevice::MakeProgram() {
    const unsigned vs = Compile(GL_VERTEX_SHADER, kVertexShader), fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glBindAttribLocation(program_, 0, "position");
    glBindAttribLocation(program_, 1, "color");
    glBindAttribLocation(program_, 2, "texCoord");
    glLinkProgram(program_);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) return false;
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "picture"), 0);
    sizeUniform_ = glGetUniformLocation(program_, "size");

    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);

    // Geometry without a picture reads white from the first page, so one program draws
    // everything and plain shapes go in the same calls as pictures.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const std::vector<uint32_t> white(16, 0xFFFFFFFFu);
    if (!Place(white_, 4, 4)) return false;
    Send(white_, 4, 4, white.data());
    white_.u0 += white_.du / 2, white_.v0 += white_.dv / 2;
    white_.du = white_.dv = 0;

    // Pictures hold plain (not premultiplied) colours.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    return true;
}

void WebDrawDevice::SetOutputSize(int width, int height) {
    width_ = width;
    height_ = height;
}

DrawDevice::Output WebDrawDevice::BeginFrame() {
    calls_ = 0;
    return Framed();
}

bool WebDrawDevice::Place(Placed& placed, int width, int height) {
    if (width + 2 <= kMostShared && height + 2 <= kMostShared) {
        placed.place = pages_.Add(width + 2, height + 2);
        const auto page = static_cast<size_t>(placed.place.page);
        while (pageTextures_.size() <= page) {
            pageTextures_.push_back(NewTexture());
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kPageSize, kPageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        }
        const float s = 1.0f / kPageSize;
        placed.texture = pageTextures_[page];
        placed.u0 = static_cast<float>(placed.place.x + 1) * s, placed.v0 = static_cast<float>(placed.place.y + 1) * s;
        placed.du = static_cast<float>(width) * s, placed.dv = static_cast<float>(height) * s;
    } else {
        placed.texture = NewTexture();
    }
    return placed.texture != 0;
}

void WebDrawDevice::Send(const Placed& placed, int width, int height, const uint32_t* straightArgb) {
    glBindTexture(GL_TEXTURE_2D, placed.texture);
    if (placed.place.page < 0) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, straightArgb);
        return;
    }
    // The picture with its edge pixels once more all round.
    const int w = width + 2, h = height + 2;
    bordered_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const uint32_t* from = straightArgb + static_cast<size_t>(std::clamp(y - 1, 0, height - 1)) * width;
        uint32_t* to = bordered_.data() + static_cast<size_t>(y) * w;
        to[0] = from[0];
        std::copy(from, from + width, to + 1);
        to[w - 1] = from[width - 1];
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, placed.place.x, placed.place.y, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                    bordered_.data());
}

bool WebDrawDevice::Upload(Texture& texture, const uint32_t* straightArgb) {
    if (!context_ || lost_) return false;
    auto* placed = static_cast<Placed*>(texture.native);
    if (!placed) {
        auto fresh = std::make_unique<Placed>();
        if (!Place(*fresh, texture.width, texture.height)) return false;
        placed = fresh.release();
        texture.native = placed;
    }
    Send(*placed, texture.width, texture.height, straightArgb);
    return true;  // asking the GPU for errors would wait for it
}

void WebDrawDevice::Release(Texture& texture) noexcept {
    auto* placed = static_cast<Placed*>(texture.native);
    if (!placed) return;
    if (placed->place.page >= 0)
        pages_.Remove(placed->place);
    else if (context_ && !lost_)
        glDeleteTextures(1, &placed->texture);
    delete placed;
    texture.native = nullptr;
}

void WebDrawDevice::StartBatch(unsigned texture, const PixelRect& clip) {
    if (!batches_.empty() && batches_.back().texture == texture && SameRect(batches_.back().clip, clip)) return;
    batches_.push_back({texture, clip, static_cast<int>(triangles_.size()), 0});
}

void WebDrawDevice::Queue(const DrawList::Command& command, const PixelRect& clip, const Vertex* vertices,
                          const int* indices) {
    const auto* placed = command.texture ? static_cast<const Placed*>(command.texture->native) : nullptr;
    if (!placed) placed = &white_;
    StartBatch(placed->texture, clip);
    // Where on its texture the picture lies.
    auto onPage = [placed](Vertex v) {
        v.tex_coord = {placed->u0 + v.tex_coord.x * placed->du, placed->v0 + v.tex_coord.y * placed->dv};
        return v;
    };
    if (command.turned) {
        // The whole picture onto `to`, turned clockwise (y points down) about the pivot.
        const float rad = static_cast<float>(command.degrees * 3.14159265358979323846 / 180.0);
        const float c = std::cos(rad), s = std::sin(rad);
        const float px = command.to.x + command.pivot.x, py = command.to.y + command.pivot.y;
        auto corner = [&](float u, float v) {
            const float dx = command.to.x + u * command.to.w - px, dy = command.to.y + v * command.to.h - py;
            return Vertex{{px + dx * c - dy * s, py + dx * s + dy * c}, {255, 255, 255, 255}, {u, v}};
        };
        const Vertex a = onPage(corner(0, 0)), b = onPage(corner(1, 0)), d = onPage(corner(1, 1)),
                     e = onPage(corner(0, 1));
        triangles_.insert(triangles_.end(), {a, b, d, a, d, e});
    } else {
        for (int k = 0; k < command.indexCount; ++k) triangles_.push_back(onPage(vertices[indices[k]]));
    }
    batches_.back().count = static_cast<int>(triangles_.size()) - batches_.back().first;
}

void WebDrawDevice::DrawAll(const DrawList& list) {
    if (!context_ || lost_ || width_ <= 0 || height_ <= 0) return;
    // The bars a phone's longer screen leaves above and below the game.
    glScissor(0, 0, width_, height_);
    glClearColor(bars_[0], bars_[1], bars_[2], 1);
    glClear(GL_COLOR_BUFFER_BIT);
    list.VisitAll(nullptr, [&](const DrawList::Command& command, const PixelRect& clip, const Vertex* vertices,
                               const int* indices) { Queue(command, clip, vertices, indices); });
    Flush();
}

void WebDrawDevice::Flush() {
    if (triangles_.empty()) {
        batches_.clear();
        return;
    }
    glViewport(0, 0, width_, height_);
    glUniform2f(sizeUniform_, static_cast<float>(width_), static_cast<float>(height_));
    // One upload of the geometry; the buffer only grows.
    const size_t bytes = triangles_.size() * sizeof(Vertex);
    if (bytes > bufferBytes_) {
        bufferBytes_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferBytes_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), triangles_.data());
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, tex_coord)));
    unsigned bound = 0;
    PixelRect scissor{0, 0, width_, height_};
    for (const Batch& batch : batches_) {
        if (batch.count == 0) continue;
        if (batch.texture != bound) glBindTexture(GL_TEXTURE_2D, bound = batch.texture);
        // Scissor boxes count from the bottom.
        if (!SameRect(batch.clip, scissor)) {
            scissor = batch.clip;
            glScissor(batch.clip.x, height_ - batch.clip.y - batch.clip.h, batch.clip.w, batch.clip.h);
        }
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
        ++calls_;
    }
    triangles_.clear();
    batches_.clear();
}

}  // namespace eggspin
