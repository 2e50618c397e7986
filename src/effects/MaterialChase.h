#pragma once
// Colour chases over mesh renderers: every fAniTime seconds the next renderer
// (Rotate4: one at a time; Rotate5: two at a time; Rotate6: its own renderer)
// takes the current material of NewMatList, and after the last renderer the
// next material comes round.
#include <vector>

#include "platform/Component.h"
#include "platform/MeshRenderer.h"

namespace eggspin {

class Rotate4 : public Cloneable<Rotate4> {
public:
    std::vector<MeshRenderer*> CurMatList;
    std::vector<const Material*> NewMatList;
    float fAniTime = 0.1f;
    int iMatIndex = 0;
    int iColorIndex = 0;
    bool bStart = true;
    float fCurTime = 0;

    void Start() override { StartChase(); }
    void StartChase();
    void Init();
    void Update() override;

protected:
    // Renderers recoloured per change.
    virtual int PerChange() const { return 1; }
};

class Rotate5 : public Cloneable<Rotate5, Rotate4> {
protected:
    int PerChange() const override { return 2; }
};

class Rotate6 : public Cloneable<Rotate6> {
public:
    std::vector<const Material*> NewMatList;
    float fAniTime = 0.1f;
    int iColorIndex = 0;
    bool bStart = true;
    float fCurTime = 0;

    void Start() override {
        bStart = true;
        iColorIndex = 0;
        fCurTime = 0;
    }
    void Init() {
        bStart = false;
        iColorIndex = 0;
        fCurTime = 0;
    }
    void Update() override;
};

}  // namespace eggspin
