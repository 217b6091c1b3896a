/*
 * Flattens the UI layers into one bottom-first list of elements with their pixel bounds, compares
 * it with the previous frame's list and repaints just the rectangles where the two differ. Paint
 * fills next_, derives changed_ from it and painted_, then Repaint clears each rectangle and draws
 * the elements of next_ that meet it. The lists may swap only after that, because Repaint reads
 * next_.
 */
#include "engine/backend/soft/SoftwareUiFrame.h"

#include <algorithm>
#include <cstring>

#include "engine/render/FrameFingerprint.h"

namespace engine {

namespace {
bool Empty(const UiPixelRect& r) { return r.x0 >= r.x1 || r.y0 >= r.y1; }
// Right and bottom edges are exclusive, so rectangles that merely share a side (x 0..10 and
// 10..20) do not meet.
bool Meet(const UiPixelRect& a, const UiPixelRect& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}
UiPixelRect Union(const UiPixelRect& a, const UiPixelRect& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
long long AreaOf(const UiPixelRect& r) {
    return static_cast<long long>(r.x1 - r.x0) * (r.y1 - r.y0);
}

// Adds `r` to rectangles that do not overlap, joining it with every one it meets: a pixel in
// two of them would be repainted twice, and anything see-through blended over itself.
void AddChange(std::vector<UiPixelRect>& rects, UiPixelRect r) {
    if (Empty(r)) return;
    // A join can reach rectangles that `r` alone missed, so the scan restarts. With x 0..10, y
    // 0..10 and x 11..20, y 5..10 kept, adding x 8..12, y 0..2 meets only the first, but their
    // union x 0..12, y 0..10 meets the second too.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < rects.size(); ++i)
            if (Meet(rects[i], r)) {
                r = Union(r, rects[i]);
                rects.erase(rects.begin() + static_cast<long>(i));
                joined = true;
                break;
            }
    }
    rects.push_back(r);
}
}  // namespace

bool SoftwareUiFrame::Same(const Painted& a, const Painted& b) const {
    // Scale counts because a changed canvas size moves the pixels of an unchanged element.
    return a.scale == b.scale && a.pictureId == b.pictureId &&
           a.pictureRevision == b.pictureRevision && a.look == b.look;
}

const std::vector<UiPixelRect>& SoftwareUiFrame::Paint(const std::vector<PaintedLayer>& layers,
                                                       glm::ivec2 size, bool whole) {
    const UiPixelRect all{0, 0, size.x, size.y};
    next_.clear();
    for (const PaintedLayer& l : layers) {
        const UiLayer& layer = *l.layer;
        if (layer.canvasSize.x <= 0.0f || layer.canvasSize.y <= 0.0f) continue;
        const glm::vec2 scale = glm::vec2(size) / layer.canvasSize;
        const size_t first = std::max(l.first, SoftwareUiPainter::FirstShown(layer));
        for (size_t i = first; i < layer.elements.size(); ++i) {
            Painted p{layer.elements[i], scale};
            p.look = UiElementFingerprint(p.element);
            if (const auto* q = std::get_if<UiQuad>(&p.element)) {
                if (const auto image = QuadPicture(*q)) {
                    p.pictureId = image->Id();
                    p.pictureRevision = image->Revision();
                }
            }
            p.pixels = painter_.PixelsOf(p.element, scale, size);
            next_.push_back(std::move(p));
        }
    }

    changed_.clear();
    whole_ = whole || glm::ivec2(picture_.Width(), picture_.Height()) != size;
    if (!whole_) {
        // Element by element where the count stayed; otherwise what lies between the common
        // start and the common end was added, removed or changed.
        const std::vector<Painted>& was = painted_;
        if (was.size() == next_.size()) {
            for (size_t i = 0; i < was.size(); ++i)
                if (!Same(was[i], next_[i])) {
                    // The old place must be repainted as well, to bring back what the element
                    // covered there.
                    AddChange(changed_, was[i].pixels);
                    AddChange(changed_, next_[i].pixels);
                }
        } else {
            size_t head = 0, tail = 0;
            const size_t shorter = std::min(was.size(), next_.size());
            while (head < shorter && Same(was[head], next_[head])) ++head;
            // Stopping at `shorter - head` keeps an element out of both runs. From A B C D to A C
            // D, head is 1 and tail 2, leaving only B as changed; from A A to A, head is 1 and
            // tail must stay 0.
            while (tail < shorter - head &&
                   Same(was[was.size() - 1 - tail], next_[next_.size() - 1 - tail]))
                ++tail;
            for (size_t i = head; i < was.size() - tail; ++i) AddChange(changed_, was[i].pixels);
            for (size_t i = head; i < next_.size() - tail; ++i)
                AddChange(changed_, next_[i].pixels);
        }
        for (UiPixelRect& r : changed_)
            r = {std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, size.x),
                 std::min(r.y1, size.y)};
        std::erase_if(changed_, Empty);
        // Past half the picture, one pass over all of it costs less than many clipped ones.
        long long area = 0;
        // The rectangles are disjoint, so the sum counts no pixel twice; in a 100x100 picture,
        // more than 5000 changed pixels repaint it whole.
        for (const UiPixelRect& r : changed_) area += AreaOf(r);
        if (area * 2 > AreaOf(all)) whole_ = true;
    }
    if (whole_) {
        if (glm::ivec2(picture_.Width(), picture_.Height()) != size)
            picture_ = Image(size.x, size.y, glm::u8vec4(0, 0, 0, 255));
        changed_.assign(1, all);
    }
    for (const UiPixelRect& r : changed_) Repaint(r);
    if (!changed_.empty()) picture_.MarkChanged();
    std::swap(painted_, next_);
    return changed_;
}

// Writes without bounds checks, so `area` must lie inside the picture.
void SoftwareUiFrame::Repaint(const UiPixelRect& area) {
    // What GL clears a frame without cameras to; a covered frame paints over all of it.
    const uint8_t black[4] = {0, 0, 0, 255};
    const int width = picture_.Width();
    for (int y = area.y0; y < area.y1; ++y) {
        uint8_t* d = picture_.Data() + (static_cast<size_t>(y) * width + area.x0) * 4;
        for (int x = area.x0; x < area.x1; ++x, d += 4) std::memcpy(d, black, 4);
    }
    // List order is paint order: see-through elements must blend over those beneath them.
    for (const Painted& p : next_)
        if (Meet(p.pixels, area)) painter_.PaintElement(p.element, p.scale, picture_, area);
}

}  // namespace engine
