#pragma once
// The page's canvas as a draw device on WebGL: each frame's recorded geometry goes
// to the GPU whole, as it is (the shared drawing code's pictures as textures,
// clips as scissor boxes), so the phone's page thread only records and sends.
// Small pictures share big textures (pages), so neighbouring commands with the
// same clip go as one call though their pictures differ.
#include <cstdint>
#include <vector>

#include "app/draw/DrawDevice.h"
#include "app/draw/ShelfPacker.h"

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
    // The browser draws WebGL on the CPU (no GPU for it): every frame's pixels cost the page's
    // thread, and it lays the canvas into the page on the CPU too.
    bool DrawsOnCpu() const { return onCpu_; }
    // The GPU dropped the context: nothing is sent until Restore.
    void ContextLost() { lost_ = true; }
    // The context is back, empty: the program, the geometry buffer and the pages are made
    // again. Every picture made before must have been released first.
    bool Restore();
    // The canvas's size in device pixels, set before each frame.
    void SetOutputSize(int width, int height);
    // The colour of the bars a longer screen leaves beside the game (0..1 each).
    void SetBarColour(float r, float g, float b) { bars_[0] = r, bars_[1] = g, bars_[2] = b; }
    static constexpr float kNight[3] = {22 / 255.0f, 18 / 255.0f, 50 / 255.0f};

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
    // Where a picture lies: on a page, inside a border of its own edge pixels repeated (so
    // smooth scaling never reads a neighbour), or alone on a texture of its own.
    struct Placed {
        unsigned texture = 0;
        float u0 = 0, v0 = 0, du = 1, dv = 1;
        ShelfPacker::Place place;  // page -1: alone
    };
    struct Batch {
        unsigned texture;
        PixelRect clip;
        int first;
        int count;
    };

    bool MakeProgram();
    bool Place(Placed& placed, int width, int height);
    void Send(const Placed& placed, int width, int height, const uint32_t* straightArgb);
    void Queue(const DrawList::Command& command, const PixelRect& clip, const Vertex* vertices, const int* indices);
    void StartBatch(unsigned texture, const PixelRect& clip);
    void Flush();

    int logicalWidth_, logicalHeight_;

public:
    // The canvas took the page's new shape.
    void SetLogicalSize(int width, int height) {
        logicalWidth_ = width;
        logicalHeight_ = height;
    }

private:
    int width_ = 0, height_ = 0;
    int context_ = 0;
    bool lost_ = false;
    unsigned program_ = 0, buffer_ = 0;
    Placed white_;  // what geometry without a picture reads
    ShelfPacker pages_;
    std::vector<unsigned> pageTextures_;
    std::vector<uint32_t> bordered_;
    int sizeUniform_ = -1;
    size_t bufferBytes_ = 0;
    int calls_ = 0;
    float bars_[3] = {kNight[0], kNight[1], kNight[2]};
    std::vector<Vertex> triangles_;  // geometry to send, three vertices a triangle
    std::vector<Batch> batches_;
    const char* error_ = "";
    bool onCpu_ = false;
};

}  // namespace eggspin
