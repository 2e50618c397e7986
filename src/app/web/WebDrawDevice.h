#pragma once
// The page's canvas as a draw device on WebGL: each frame's recorded geometry goes
// to the GPU whole, as it is (the shared drawing code's pictures as textures,
// clips as scissor boxes), so the phone's page thread only records and sends.
// Small pictures share big textures (pages), so neighbouring commands with the
// same clip go as one call though their pictures differ.
#include <cstdint>
#include <vector>

#include "app/draw/ShelfPacker.h"
#include "app/web/PageDrawDevice.h"

namespace eggspin {

class WebDrawDevice final : public PageDrawDevice {
public:
    WebDrawDevice(float canvasWidth, float canvasHeight);
    ~WebDrawDevice() override;
    WebDrawDevice(const WebDrawDevice&) = delete;
    WebDrawDevice& operator=(const WebDrawDevice&) = delete;

    // A WebGL context on the canvas element.
    bool Open(const char* canvasSelector) override;
    // The browser draws WebGL on the CPU (no GPU for it): every frame's pixels cost the page's
    // thread, and it reads them back to lay the canvas into the page.
    bool DrawsOnCpu() const override { return onCpu_; }
    void ContextLost() override { lost_ = true; }
    // The context is back, empty: the program, the geometry buffer and the pages are made again.
    bool Restore() override;
    void SetOutputSize(int width, int height) override;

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
    std::vector<Vertex> triangles_;  // geometry to send, three vertices a triangle
    std::vector<Batch> batches_;
    bool onCpu_ = false;
};

}  // namespace eggspin
