#pragma once
// The page's canvas as a draw device on WebGL: each frame's recorded geometry goes
// to the GPU whole, as it is (the shared drawing code's pictures as textures,
// clips as scissor boxes), so the phone's page thread only records and sends.
// Neighbouring commands with the same texture and clip go as one call.
#include <cstdint>
#include <vector>

#include "app/draw/DrawDevice.h"

namespace eggspin {

class WebDrawDevice final : public DrawDevice {
public:
    WebDrawDevice(float canvasWidth, float canvasHeight);
    ~WebDrawDevice() override;
    WebDrawDevice(const WebDrawDevice&) = delete;
    WebDrawDevice& operator=(const WebDrawDevice&) = delete;

    // A WebGL context on the canvas element; false (and said in Error) without one.
    bool Open(const char* canvasSelector);
    const char* Error() const { return error_; }
    // The canvas's size in device pixels, set before each frame.
    void SetOutputSize(int width, int height);

    bool DrawsInMemory() const override { return false; }
    Output BeginFrame() override;
    void EndFrame() override {}
    std::unique_ptr<LayerStore> MakeLayers() override { return nullptr; }
    void DrawAll(const DrawList& list) override;
    int CallsSent() const override { return calls_; }
    bool Upload(Texture& texture, const uint32_t* straightArgb) override;
    void Release(Texture& texture) noexcept override;
    bool PaintPixels(const DrawList&, int, int, uint32_t*) override { return false; }

private:
    struct Batch {
        unsigned texture;
        PixelRect clip;
        int first;
        int count;
    };

    bool MakeProgram();
    void Queue(const DrawList::Command& command, const PixelRect& clip, const Vertex* vertices, const int* indices);
    void StartBatch(unsigned texture, const PixelRect& clip);
    void Flush();

    int logicalWidth_, logicalHeight_;
    int width_ = 0, height_ = 0;
    int context_ = 0;
    unsigned program_ = 0, buffer_ = 0, white_ = 0;
    int sizeUniform_ = -1;
    size_t bufferBytes_ = 0;
    int calls_ = 0;
    std::vector<Vertex> triangles_;  // geometry to send, three vertices a triangle
    std::vector<Batch> batches_;
    std::vector<int> everything_;
    const char* error_ = "";
};

}  // namespace eggspin
