#include "app/web/WebDrawDevice.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "app/draw/PixelLayers.h"
#include "app/draw/SoftRaster.h"

namespace eggspin {
namespace {

constexpr const char* kVertexShader = R"(
attribute vec2 corner;
varying vec2 uv;
void main() {
    uv = vec2(corner.x, 1.0 - corner.y);
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
})";

// The raster's pixels are 32-bit ARGB words: in memory blue, green, red, alpha.
constexpr const char* kFragmentShader = R"(
precision mediump float;
varying vec2 uv;
uniform sampler2D frame;
void main() {
    gl_FragColor = vec4(texture2D(frame, uv).bgr, 1.0);
})";

unsigned Compile(unsigned kind, const char* source) {
    const unsigned shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    return ok ? shader : 0;
}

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
    attributes.antialias = false;
    attributes.premultipliedAlpha = false;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_LOW_POWER;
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
    glBindAttribLocation(program_, 0, "corner");
    glLinkProgram(program_);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) return false;
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "frame"), 0);
    const float corners[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenBuffers(1, &quad_);
    glBindBuffer(GL_ARRAY_BUFFER, quad_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // One texel a pixel: nearest, and edges clamped (the size need not be a power of two).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glDisable(GL_BLEND);
    return true;
}

void WebDrawDevice::SetOutputSize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF000000u);
    kept_ = false;
}

DrawDevice::Output WebDrawDevice::BeginFrame() {
    Output output;
    output.width = width_;
    output.height = height_;
    output.logicalWidth = logicalWidth_;
    output.logicalHeight = logicalHeight_;
    return output;
}

std::unique_ptr<LayerStore> WebDrawDevice::MakeLayers() { return std::make_unique<PixelLayers>(*this); }

void WebDrawDevice::DrawAll(const DrawList& list) {
    const RasterImage out = LockOutput();
    if (out.Empty()) return;
    SoftRaster::Fill(out, {0, 0, out.width, out.height}, 0xFF000000u);
    PixelLayers::Paint(list, nullptr, nullptr, out);
    ShowOutput(nullptr);
}

RasterImage WebDrawDevice::LockOutput() {
    if (pixels_.empty()) return {};
    return {pixels_.data(), width_, height_, width_, true};
}

void WebDrawDevice::ShowOutput(const std::vector<PixelRect>* areas) {
    if (!context_ || pixels_.empty()) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (!kept_ || !areas || textureWidth_ != width_ || textureHeight_ != height_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
        textureWidth_ = width_;
        textureHeight_ = height_;
    } else {
        // Whole rows (a sub-rectangle of a row needs WebGL 2): the changed areas' rows, merged.
        bands_.clear();
        for (const PixelRect& a : *areas) {
            PixelRect band;
            if (Intersect({0, a.y, width_, a.h}, {0, 0, width_, height_}, band)) bands_.push_back(band);
        }
        if (bands_.empty()) return;  // nothing changed: the page keeps showing the last frame
        std::sort(bands_.begin(), bands_.end(), [](const PixelRect& a, const PixelRect& b) { return a.y < b.y; });
        size_t merged = 0;
        for (size_t i = 1; i < bands_.size(); ++i) {
            PixelRect& last = bands_[merged];
            if (bands_[i].y <= last.y + last.h)
                last.h = std::max(last.h, bands_[i].y + bands_[i].h - last.y);
            else
                bands_[++merged] = bands_[i];
        }
        bands_.resize(merged + 1);
        for (const PixelRect& band : bands_)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, band.y, width_, band.h, GL_RGBA, GL_UNSIGNED_BYTE,
                            pixels_.data() + static_cast<size_t>(band.y) * static_cast<size_t>(width_));
    }
    kept_ = true;
    glViewport(0, 0, width_, height_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace eggspin
