#include "app/web/WebDrawDevice.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstddef>

#include "app/web/WebGlLayers.h"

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

// Pictures hold their 32-bit ARGB words as they are (in memory blue, green, red, alpha); layers
// were drawn by the GPU, in its own order (`plain`).
constexpr const char* kFragmentShader = R"(
precision mediump float;
varying vec4 tint;
varying vec2 uv;
uniform sampler2D picture;
uniform float plain;
void main() {
    vec4 texel = texture2D(picture, uv);
    gl_FragColor = mix(texel.bgra, texel, plain) * tint;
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

unsigned NameOf(const Texture* texture, unsigned white) {
    return texture && texture->native ? static_cast<unsigned>(reinterpret_cast<uintptr_t>(texture->native)) : white;
}

bool SameRect(const PixelRect& a, const PixelRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

WebDrawDevice::WebDrawDevice(float canvasWidth, float canvasHeight)
    : logicalWidth_(static_cast<int>(canvasWidth)), logicalHeight_(static_cast<int>(canvasHeight)) {}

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
    attributes.premultipliedAlpha = false;
    context_ = emscripten_webgl_create_context(canvasSelector, &attributes);
    if (context_ <= 0) {
        context_ = 0;
        error_ = "this browser gives the page no WebGL";
        return false;
    }
    emscripten_webgl_make_context_current(context_);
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
    plainUniform_ = glGetUniformLocation(program_, "plain");

    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);

    // Geometry without a picture reads one white texel, so one program draws everything.
    white_ = NewTexture();
    const uint32_t white = 0xFFFFFFFFu;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);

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
    Output output;
    output.width = width_;
    output.height = height_;
    output.logicalWidth = logicalWidth_;
    output.logicalHeight = logicalHeight_;
    return output;
}

bool WebDrawDevice::Upload(Texture& texture, const uint32_t* straightArgb) {
    if (!context_) return false;
    unsigned name = NameOf(&texture, 0);
    if (!name) {
        name = NewTexture();
        if (!name) return false;
        texture.native = reinterpret_cast<void*>(static_cast<uintptr_t>(name));
    } else {
        glBindTexture(GL_TEXTURE_2D, name);
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 straightArgb);
    // The disk's turning picture is painted from its parts by the raster, which reads these.
    KeepForRaster(texture, straightArgb);
    return true;  // asking the GPU for errors would wait for it
}

void WebDrawDevice::Release(Texture& texture) noexcept {
    const unsigned name = NameOf(&texture, 0);
    if (name && context_) glDeleteTextures(1, &name);
    texture.native = nullptr;
}

std::unique_ptr<LayerStore> WebDrawDevice::MakeLayers() { return std::make_unique<WebGlLayers>(*this); }

bool WebDrawDevice::MakeLayer(Layer& layer, int width, int height) {
    FreeLayer(layer);
    if (!context_) return false;
    layer.texture = NewTexture();
    // One texel a pixel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &layer.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layer.texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) FreeLayer(layer);
    return complete;
}

void WebDrawDevice::FreeLayer(Layer& layer) noexcept {
    if (context_) {
        if (layer.framebuffer) glDeleteFramebuffers(1, &layer.framebuffer);
        if (layer.texture) glDeleteTextures(1, &layer.texture);
    }
    layer = {};
}

void WebDrawDevice::DrawInto(const Layer* layer) { glBindFramebuffer(GL_FRAMEBUFFER, layer ? layer->framebuffer : 0); }

void WebDrawDevice::Clear(const PixelRect& area, float alpha) {
    // Scissor boxes count from the bottom.
    glScissor(area.x, height_ - area.y - area.h, area.w, area.h);
    // What is opaque starts as the night of the game's edges, so the bars a phone's longer
    // screen leaves above and below the game look like part of it.
    if (alpha > 0)
        glClearColor(22 / 255.0f, 18 / 255.0f, 50 / 255.0f, alpha);
    else
        glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

void WebDrawDevice::Send(const DrawList& list, const std::vector<int>& items, const PixelRect* area) {
    list.Visit(items, area,
               [&](const DrawList::Command& command, const PixelRect& clip, const Vertex* vertices,
                   const int* indices) { Queue(command, clip, vertices, indices); });
    Flush();
}

void WebDrawDevice::Copy(const Layer& layer, const PixelRect& area, bool over) {
    StartBatch(layer.texture, area, over ? Mode::LayerOver : Mode::LayerCopy);
    // The whole layer onto the whole target, seen only within the area. A layer's first row is
    // the bottom one.
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    const Vertex a{{0, 0}, {255, 255, 255, 255}, {0, 1}}, b{{w, 0}, {255, 255, 255, 255}, {1, 1}};
    const Vertex c{{w, h}, {255, 255, 255, 255}, {1, 0}}, d{{0, h}, {255, 255, 255, 255}, {0, 0}};
    triangles_.insert(triangles_.end(), {a, b, c, a, c, d});
    batches_.back().count = 6;
    Flush();
}

void WebDrawDevice::StartBatch(unsigned texture, const PixelRect& clip, Mode mode) {
    if (!batches_.empty() && batches_.back().texture == texture && batches_.back().mode == mode &&
        SameRect(batches_.back().clip, clip))
        return;
    batches_.push_back({texture, clip, mode, static_cast<int>(triangles_.size()), 0});
}

void WebDrawDevice::Queue(const DrawList::Command& command, const PixelRect& clip, const Vertex* vertices,
                          const int* indices) {
    StartBatch(NameOf(command.texture, white_), clip, Mode::Picture);
    if (command.turned) {
        // The whole picture onto `to`, turned clockwise (y points down) about the pivot.
        const float rad = static_cast<float>(command.degrees * 3.14159265358979323846 / 180.0);
        const float c = std::cos(rad), s = std::sin(rad);
        const float px = command.to.x + command.pivot.x, py = command.to.y + command.pivot.y;
        auto corner = [&](float u, float v) {
            const float dx = command.to.x + u * command.to.w - px, dy = command.to.y + v * command.to.h - py;
            return Vertex{{px + dx * c - dy * s, py + dx * s + dy * c}, {255, 255, 255, 255}, {u, v}};
        };
        const Vertex a = corner(0, 0), b = corner(1, 0), d = corner(1, 1), e = corner(0, 1);
        triangles_.insert(triangles_.end(), {a, b, d, a, d, e});
    } else {
        for (int k = 0; k < command.indexCount; ++k) triangles_.push_back(vertices[indices[k]]);
    }
    batches_.back().count = static_cast<int>(triangles_.size()) - batches_.back().first;
}

void WebDrawDevice::DrawAll(const DrawList& list) {
    if (!context_ || width_ <= 0 || height_ <= 0) return;
    DrawInto(nullptr);
    Clear({0, 0, width_, height_}, 1);
    everything_.clear();
    for (size_t i = 0; i < list.Items().size(); ++i) everything_.push_back(static_cast<int>(i));
    Send(list, everything_, nullptr);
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
    for (const Batch& batch : batches_) {
        if (batch.count == 0) continue;
        if (batch.texture != bound) glBindTexture(GL_TEXTURE_2D, bound = batch.texture);
        const bool picture = batch.mode == Mode::Picture;
        glUniform1f(plainUniform_, picture ? 0.0f : 1.0f);
        if (batch.mode == Mode::LayerCopy) glDisable(GL_BLEND);
        // A layer painted over clear pixels holds colours already multiplied by alpha.
        if (batch.mode == Mode::LayerOver) glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glScissor(batch.clip.x, height_ - batch.clip.y - batch.clip.h, batch.clip.w, batch.clip.h);
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
        if (batch.mode == Mode::LayerCopy) glEnable(GL_BLEND);
        if (batch.mode == Mode::LayerOver)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        ++calls_;
    }
    triangles_.clear();
    batches_.clear();
}

}  // namespace eggspin
