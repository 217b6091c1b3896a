/*
 * Keeps the latest frame times in milliseconds and turns them into a panel with two text lines and
 * a bar graph. Recording and drawing are separate: the layer is built anew from the stored times
 * on each call and changes nothing in them.
 */
#include "engine/backend/platform/FrameTimeOverlay.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace engine {

void FrameTimeOverlay::Record(double seconds) {
    ms_.push_back(seconds * 1000.0);
    while (ms_.size() > kHistory) ms_.pop_front();
}

double FrameTimeOverlay::averageMs() const {
    if (ms_.empty()) return 0.0;
    return std::accumulate(ms_.begin(), ms_.end(), 0.0) / static_cast<double>(ms_.size());
}

double FrameTimeOverlay::worstMs() const {
    return ms_.empty() ? 0.0 : *std::max_element(ms_.begin(), ms_.end());
}

std::string FrameTimeOverlay::Summary() const {
    const double avg = averageMs();
    char buf[96];
    // The rate comes from the mean time, not from a mean of rates: 20 ms gives 50 fps. With no
    // frames recorded it prints 0.
    std::snprintf(buf, sizeof buf, "%.1f ms  %.0f fps  (worst %.1f ms)", avg,
                  avg > 0.0 ? 1000.0 / avg : 0.0, worstMs());
    return buf;
}

UiLayer FrameTimeOverlay::Layer(glm::vec2 canvas, const std::string& detail) const {
    UiLayer layer;
    layer.canvasSize = canvas;
    layer.sortOrder = kSortOrder;
    // Sizes are laid out for a 1080-pixel shorter side and scaled: 720 gives 0.67, and below 540
    // the factor stays at 0.5 so the text remains readable.
    const float u = std::max(0.5f, std::min(canvas.x, canvas.y) / 1080.0f);
    const float w = 560.0f * u, h = 150.0f * u, x = 16.0f * u, y = 16.0f * u;
    UiQuad back;
    back.rect = {x, y, w, h};
    back.color = {0.05f, 0.06f, 0.08f, 0.72f};
    back.cornerRadius = 10.0f * u;
    layer.elements.push_back(back);

    UiText line;
    line.text = Summary();
    line.font = "DejaVuSans-Bold";
    line.fontSize = 28.0f * u;
    line.color = {1.0f, 1.0f, 1.0f, 1.0f};
    line.box = {x + 14.0f * u, y + 8.0f * u, w - 28.0f * u, 36.0f * u};
    line.wrap = false;
    layer.elements.push_back(line);
    UiText second = line;
    second.text = detail;
    second.font = "DejaVuSans";
    second.fontSize = 20.0f * u;
    second.color = {0.8f, 0.85f, 0.9f, 1.0f};
    second.box.y += 38.0f * u;
    layer.elements.push_back(second);

    // One bar per frame, 33 ms tall at most; green within a 60 Hz frame, amber beyond.
    const float graphTop = y + 76.0f * u, graphH = 62.0f * u;
    const float barW = (w - 28.0f * u) / kHistory;
    // A part-filled history is pushed to the right: with 30 frames the first bar takes slot 90,
    // and the newest ends at the right edge. Record's limit keeps this from going negative.
    int i = kHistory - static_cast<int>(ms_.size());
    for (double ms : ms_) {
        UiQuad bar;
        // Taller times are cut at 33.3 ms, so 16.65 ms fills half the graph and 50 ms just all of
        // it. Subtracting the height from the graph's bottom makes bars grow upward.
        const float bh = graphH * static_cast<float>(std::min(ms, 33.3) / 33.3);
        bar.rect = {x + 14.0f * u + barW * static_cast<float>(i), graphTop + graphH - bh,
                    std::max(1.0f, barW - 1.0f), bh};
        bar.color =
            ms <= 16.7 ? glm::vec4(0.35f, 0.85f, 0.45f, 1.0f) : glm::vec4(1.0f, 0.7f, 0.2f, 1.0f);
        layer.elements.push_back(bar);
        ++i;
    }
    return layer;
}

}  // namespace engine
