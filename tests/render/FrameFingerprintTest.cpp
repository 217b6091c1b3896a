/*
 * Checks that the fingerprint of a render list changes with what a viewer could see and stays put
 * otherwise. Fixture builds a small scene, one camera, one mesh item and one UI layer, which the
 * first two tests alter in place, comparing the print before and after. The last test covers the
 * rule behind the hidden case by asking CoversCanvas directly which quads count as hiding
 * everything beneath them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/render/FrameFingerprint.h"

using namespace engine;

namespace {

struct Fixture {
    Mesh mesh;
    std::shared_ptr<Material> material = std::make_shared<Material>("paint");
    RenderList list;

    Fixture() {
        mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        mesh.indices = {0, 1, 2};
        list.cameras.push_back(RenderCamera{});
        DrawItem item;
        // The item holds the address of this object's own mesh, so a copied Fixture would still
        // point into the one it was copied from. Build a new one for each test instead.
        item.mesh = &mesh;
        item.material = material;
        list.items.push_back(item);
        UiLayer layer;
        UiQuad button;
        button.rect = {100, 100, 300, 80};
        button.cornerRadius = 12;
        UiText label;
        label.text = "PLAY";
        // Order matters: later elements are drawn over earlier ones, so the label sits on the
        // button.
        layer.elements = {button, label};
        list.ui.push_back(layer);
    }
    UiQuad Backdrop() const {
        UiQuad q;
        q.rect = {0, 0, 1920, 1080};
        q.color = {0.1f, 0.1f, 0.2f, 1.0f};
        return q;
    }
};

}  // namespace

TEST(FrameFingerprint, EveryVisibleChangeChangesIt) {
    // The mesh row calls only MarkChanged and leaves the vertices alone, so the print has to
    // follow the mark itself.
    const std::pair<const char*, std::function<void(Fixture&)>> changes[] = {
        {"camera moved", [](Fixture& f) { f.list.cameras[0].view[3].x += 0.01f; }},
        {"item moved", [](Fixture& f) { f.list.items[0].model[3].z += 0.01f; }},
        {"paint", [](Fixture& f) { f.material->color.g = 0.5f; }},
        {"mesh edited", [](Fixture& f) { f.mesh.MarkChanged(); }},
        {"sun", [](Fixture& f) { f.list.sun.intensity = 0.5f; }},
        {"shadows", [](Fixture& f) { f.list.shadows.quality = ShadowQuality::Hard; }},
        {"a line",
         [](Fixture& f) {
             f.list.lines.push_back({{{0, 0, 0}, {1, 0, 0}}});
         }},
        {"text", [](Fixture& f) { std::get<UiText>(f.list.ui[0].elements[1]).text = "PLAY!"; }},
        {"button colour",
         [](Fixture& f) { std::get<UiQuad>(f.list.ui[0].elements[0]).color.a = 0.9f; }},
        {"button grew",
         [](Fixture& f) { std::get<UiQuad>(f.list.ui[0].elements[0]).rect.width += 1; }},
    };
    for (const auto& [what, change] : changes) {
        // A new scene for each row keeps one change from masking or causing the next.
        Fixture f;
        const uint64_t before = FrameFingerprint(f.list);
        // Without this check, a print that differed on every call would pass the comparison below.
        EXPECT_EQ(FrameFingerprint(f.list), before) << "the same list, the same print";
        change(f);
        EXPECT_NE(FrameFingerprint(f.list), before) << what;
    }
}

TEST(FrameFingerprint, WhatACoveringPanelHidesDoesNotCount) {
    Fixture f;
    auto& elements = f.list.ui[0].elements;
    elements.insert(elements.begin() + 1, f.Backdrop());  // over the button, under the label
    // Taken after the insert, which shifts the label from index 1 to 2 while the button stays at
    // 0.
    const uint64_t before = FrameFingerprint(f.list);
    f.list.cameras[0].view[3].x += 1.0f;
    f.material->color.r = 0.2f;
    std::get<UiQuad>(elements[0]).rect.x += 5;
    EXPECT_EQ(FrameFingerprint(f.list), before) << "hidden under the backdrop";
    std::get<UiText>(elements[2]).text = "GO";
    EXPECT_NE(FrameFingerprint(f.list), before) << "drawn over the backdrop";
    // A camera drawing into a texture may be shown by the UI on top.
    const uint64_t withText = FrameFingerprint(f.list);
    f.list.cameras[0].targetTexture = 3;
    // Setting the target changes the print by itself, so the camera move below needs this new
    // baseline to be judged alone.
    const uint64_t target = FrameFingerprint(f.list);
    EXPECT_NE(target, withText);
    f.list.cameras[0].view[3].x += 1.0f;
    EXPECT_NE(FrameFingerprint(f.list), target);
}

TEST(FrameFingerprint, OnlyAnOpaqueUntexturedSquarePanelCovers) {
    const glm::vec2 canvas{1920, 1080};
    // Each row spoils one property of a quad that otherwise covers. A width of 1919, for instance,
    // ends one unit before the canvas edge at 1920.
    const std::pair<const char*, std::function<void(UiQuad&)>> rows[] = {
        {"see-through", [](UiQuad& q) { q.color.a = 0.95f; }},
        {"rounded", [](UiQuad& q) { q.cornerRadius = 4; }},
        {"textured", [](UiQuad& q) { q.textureName = "logo"; }},
        {"turned", [](UiQuad& q) { q.rotation = 1; }},
        {"clipped", [](UiQuad& q) { q.clip = true; }},
        {"short of the right edge", [](UiQuad& q) { q.rect.width = 1919; }},
        {"short of the bottom", [](UiQuad& q) { q.rect.y = 1; }},
        {"a camera's picture", [](UiQuad& q) { q.renderTarget = 2; }},
    };
    UiQuad full;
    full.rect = {0, 0, 1920, 1080};
    // The control: if the unspoiled quad did not cover, every row below would pass for the wrong
    // reason.
    EXPECT_TRUE(CoversCanvas(full, canvas));
    for (const auto& [what, change] : rows) {
        UiQuad q = full;
        change(q);
        EXPECT_FALSE(CoversCanvas(q, canvas)) << what;
    }
}
