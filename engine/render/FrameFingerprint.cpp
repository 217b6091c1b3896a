/*
 * Reduces what a frame would show to a 64-bit number, so equal content gives equal values from one
 * call to the next. OrderUi sorts the layers and finds the topmost panel that hides what lies
 * beneath, and FrameFingerprint uses that to leave out hidden cameras, the scene if no camera
 * remains, and hidden UI. The Add helpers feed one running Digest, so the order of the calls is
 * part of the result. Meshes and images enter by Id and Revision rather than by content.
 */
#include "engine/render/FrameFingerprint.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>

namespace engine {

namespace {

// FNV-1a over plain values; fast enough for a few thousand items a frame.
class Digest {
public:
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 0x100000001b3ull;
    }
    template <class T>
    void Add(const T& v) {
        // Rejects types such as vectors, whose bytes would be internal pointers rather than
        // content. Padding inside a struct would still be hashed.
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&v, sizeof v);
    }
    void Add(const std::string& s) {
        // The length goes first so neighbouring strings can't run together: "ab" then "c" differs
        // from "a" then "bc".
        Add(s.size());
        Bytes(s.data(), s.size());
    }
    void Add(const UiRect& r) { Add(r.x), Add(r.y), Add(r.width), Add(r.height); }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 0xcbf29ce484222325ull;
};

void AddImage(Digest& d, const Image* image) {
    // Pixels aren't read, so a change shows here only through a new Id or Revision. No image
    // counts as 0, 0.
    d.Add(image ? image->Id() : 0ull);
    d.Add(image ? image->Revision() : 0ull);
}

void AddMaterial(Digest& d, const Material* m) {
    d.Add(m != nullptr);
    if (!m) return;
    d.Add(m->color), d.Add(m->EffectiveEmission()), d.Add(m->textureName);
    AddImage(d, m->texture.get());
    d.Add(m->mainTextureOffset), d.Add(m->mainTextureScale);
    d.Add(m->transparent), d.Add(m->unlit);
}

void AddElement(Digest& d, const UiQuad& q) {
    // The leading 0 marks a quad and the 1 below a text, keeping the two kinds apart in the
    // digest.
    d.Add(0), d.Add(q.rect), d.Add(q.color), d.Add(q.textureName);
    AddImage(d, q.image.get());
    d.Add(q.renderTarget), d.Add(q.uvRect), d.Add(q.clip), d.Add(q.clipRect);
    d.Add(q.rotation), d.Add(q.pivot), d.Add(q.cornerRadius);
}

void AddElement(Digest& d, const UiText& t) {
    d.Add(1), d.Add(t.text), d.Add(t.font), d.Add(t.fontSize), d.Add(t.color), d.Add(t.box);
    d.Add(t.align), d.Add(t.valign), d.Add(t.wrap), d.Add(t.lineSpacing), d.Add(t.clip);
    d.Add(t.clipRect);
}

// What shows of the UI: from the covering panel on, when there is one.
void AddUi(Digest& d, const UiDrawOrder& ui) {
    for (size_t li = ui.covered ? ui.coverLayer : 0; li < ui.layers.size(); ++li) {
        const UiLayer& layer = *ui.layers[li];
        // Only the covering layer starts partway: with coverElement 2 of 5 elements, 3 are counted
        // and hashed, and later layers are hashed whole.
        const size_t first = ui.covered && li == ui.coverLayer ? ui.coverElement : 0;
        d.Add(layer.canvasSize), d.Add(layer.sortOrder), d.Add(layer.elements.size() - first);
        for (size_t ei = first; ei < layer.elements.size(); ++ei)
            std::visit([&](const auto& x) { AddElement(d, x); }, layer.elements[ei]);
    }
}

}  // namespace

uint64_t UiElementFingerprint(const UiElement& element) {
    Digest d;
    std::visit([&](const auto& x) { AddElement(d, x); }, element);
    return d.value();
}

UiDrawOrder OrderUi(const RenderList& list) {
    UiDrawOrder o;
    // The result points into list.ui, so the list must outlive it and its layers must not move.
    for (const auto& l : list.ui) o.layers.push_back(&l);
    // Stable, so layers with equal sortOrder keep their order in the list.
    std::stable_sort(o.layers.begin(), o.layers.end(), [](const UiLayer* a, const UiLayer* b) {
        return a->sortOrder < b->sortOrder;
    });
    // Later matches overwrite earlier ones, leaving the last covering quad in draw order, which
    // hides the most.
    for (size_t li = 0; li < o.layers.size(); ++li)
        for (size_t ei = 0; ei < o.layers[li]->elements.size(); ++ei)
            if (const auto* q = std::get_if<UiQuad>(&o.layers[li]->elements[ei]))
                if (CoversCanvas(*q, o.layers[li]->canvasSize))
                    o.covered = true, o.coverLayer = li, o.coverElement = ei;
    return o;
}

uint64_t FrameFingerprint(const RenderList& list) {
    Digest d;
    const UiDrawOrder ui = OrderUi(list);
    // Under a covering panel only cameras drawing into textures can still show (on the UI).
    bool anyCamera = false;
    for (const RenderCamera& c : list.cameras) {
        if (ui.covered && c.targetTexture <= 0) continue;
        anyCamera = true;
        d.Add(c.view), d.Add(c.projection), d.Add(c.position), d.Add(c.viewport), d.Add(c.depth);
        d.Add(c.clear), d.Add(c.clearColor), d.Add(c.cullingMask), d.Add(c.targetTexture);
        d.Add(c.targetSize), d.Add(c.drawLinesAndParticles);
    }
    d.Add(anyCamera);
    // Without a camera that shows, changes to items, lights, lines or particles leave the value
    // alone.
    if (anyCamera) {
        d.Add(list.sceneScale);
        d.Add(list.items.size());
        for (const DrawItem& item : list.items) {
            d.Add(item.mesh ? item.mesh->Id() : 0ull);
            d.Add(item.mesh ? item.mesh->Revision() : 0ull);
            d.Add(item.model);
            AddMaterial(d, item.material.get());
            d.Add(item.castShadows), d.Add(item.receiveShadows), d.Add(item.layer);
        }
        d.Add(list.sun.direction), d.Add(list.sun.color), d.Add(list.sun.intensity);
        const Environment& e = list.environment;
        d.Add(e.skyTop), d.Add(e.skyHorizon), d.Add(e.skyGround), d.Add(e.ambientSky);
        d.Add(e.ambientGround), d.Add(e.ambientIntensity), d.Add(e.fog), d.Add(e.fogColor);
        d.Add(e.fogStart), d.Add(e.fogEnd);
        const ShadowSettings& s = list.shadows;
        d.Add(s.quality), d.Add(s.resolution), d.Add(s.distance), d.Add(s.strength), d.Add(s.bias);
        d.Add(list.lines.size());
        for (const LineStrip& l : list.lines) {
            d.Add(l.points.size());
            d.Bytes(l.points.data(), l.points.size() * sizeof(glm::vec3));
            d.Add(l.width), d.Add(l.color), d.Add(l.loop);
        }
        d.Add(list.particles.size());
        for (const Billboard& b : list.particles) d.Add(b.position), d.Add(b.size), d.Add(b.color);
    }
    AddUi(d, ui);
    return d.value();
}

uint64_t UiFingerprint(const UiDrawOrder& ui) {
    Digest d;
    AddUi(d, ui);
    return d.value();
}

bool CoversCanvas(const UiQuad& q, glm::vec2 canvasSize) {
    // Anything that might let the background through disqualifies the quad, even a texture that
    // happens to be opaque or a clip larger than the canvas.
    if (q.color.a < 1.0f || q.image || !q.textureName.empty() || q.renderTarget > 0) return false;
    if (q.rotation != 0.0f || q.cornerRadius > 0.0f || q.clip) return false;
    // Overhang is fine: on a canvas 1920 wide, x -10 with width 1940 reaches 1930 and covers it.
    return q.rect.x <= 0.0f && q.rect.y <= 0.0f && q.rect.x + q.rect.width >= canvasSize.x &&
           q.rect.y + q.rect.height >= canvasSize.y;
}

}  // namespace engine
