#include "sdk/ads/HouseAdScreen.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/ads/HouseWidgets.h"

namespace sdk {

using namespace engine;
using house::Fill;
using house::Label;
using house::Pinned;
using house::Stretched;

HouseAdScreen* HouseAdScreen::Open(GameObject* canvas, Setup setup) {
    GameObject* root =
        Stretched(canvas, setup.rewarded ? "RewardedAd" : "InterstitialAd", {0, 0}, {1, 1});
    auto* screen = root->AddComponent<HouseAdScreen>();
    screen->setup_ = std::move(setup);
    screen->Build();
    // A player cannot drive, draw or lose a run behind a screen they cannot see.
    screen->savedTimeScale_ = Time::timeScale();
    Time::SetTimeScale(0.0f);
    screen->froze_ = true;
    // ...nor press anything of it: keys, clicks and touches are the ad's until it closes.
    Input::HoldModal(screen);
    if (auto* es = ui::EventSystem::current()) {
        // The screen underneath gets its selection back on close, so the arrows and pad keep
        // working there without a click first.
        screen->selectionBefore_ = es->currentSelectedGameObject();
        es->SetSelectedGameObject(nullptr);
    }
    screen->Tick();
    return screen;
}

void HouseAdScreen::Build() {
    GameObject* root = gameObject();
    const HouseCreative& c = setup_.creative;
    Fill(Stretched(root, "Backdrop", {0, 0}, {1, 1}), Color(0.02f, 0.03f, 0.06f, 0.92f), "", true);
    GameObject* card = Stretched(root, "Card", {0.12f, 0.12f}, {0.88f, 0.88f});
    Fill(card, c.color, "Panel");
    Label(Pinned(card, "Badge", {0, 1}, {36, -24}, {600, 56}),
          setup_.rewarded ? "Rewarded ad" : "Ad", 34, ui::TextAnchor::UpperLeft, true);
    GameObject* icon = Pinned(card, "Icon", {0.5f, 0.62f}, {0, 0}, {260, 260});
    Fill(icon, Color::White(), c.sprite);
    icon_ = icon;
    Label(Stretched(card, "Title", {0.05f, 0.28f}, {0.95f, 0.42f}), c.title, 72,
          ui::TextAnchor::MiddleCenter, true);
    Label(Stretched(card, "Line", {0.05f, 0.17f}, {0.95f, 0.28f}), c.line, 40,
          ui::TextAnchor::MiddleCenter);
    countdown_ = Label(Stretched(card, "Countdown", {0.05f, 0.04f}, {0.95f, 0.15f}), "", 38,
                       ui::TextAnchor::MiddleCenter, true);
    if (setup_.rewarded) {
        GameObject* track = Stretched(card, "ProgressTrack", {0.2f, 0.155f}, {0.8f, 0.175f});
        Fill(track, Color(0, 0, 0, 0.35f));
        GameObject* bar = Stretched(track, "Progress", {0, 0}, {1, 1});
        Fill(bar, Color(1.0f, 0.82f, 0.2f, 1.0f));
        auto* img = bar->GetComponent<ui::Image>();
        img->type = ui::ImageType::Filled;
        img->fillMethod = ui::FillMethod::Horizontal;
        img->fillAmount = 0.0f;
        progress_ = img;
    }
    GameObject* close = Pinned(card, "Close", {1, 1}, {-24, -24}, {110, 110});
    Fill(close, Color(0.0f, 0.0f, 0.0f, 0.55f), "Circle", true);
    Fill(Pinned(close, "Cross", {0.5f, 0.5f}, {0, 0}, {64, 64}), Color::White(), "Cross");
    auto* button = close->AddComponent<ui::Button>();
    button->AddListener([this] { Close(); });
    close->SetActive(false);
    close_ = close;
}

bool HouseAdScreen::closeVisible() const {
    GameObject* c = close_.get();
    return c && c->activeSelf();
}

void HouseAdScreen::Tick() {
    const double closeAt = setup_.rewarded ? setup_.rewardAfter : setup_.closeAfter;
    if (setup_.rewarded && !earned_ && elapsed_ >= setup_.rewardAfter) {
        earned_ = true;
        if (setup_.onEarned) setup_.onEarned();
    }
    if (GameObject* c = close_.get(); c && !c->activeSelf() && elapsed_ >= closeAt) {
        c->SetActive(true);
        if (auto* es = ui::EventSystem::current()) es->SetSelectedGameObject(c);
    }
    const int left = static_cast<int>(std::ceil(closeAt - elapsed_ - 1e-6));
    if (auto* t = countdown_.get()) {
        if (setup_.rewarded)
            t->text = earned_ ? "Reward earned! Close to collect"
                              : "Reward in " + std::to_string(left) + " s";
        else
            t->text = closeVisible() ? "" : "Close in " + std::to_string(left);
    }
    if (auto* p = progress_.get())
        p->fillAmount = static_cast<float>(std::min(1.0, elapsed_ / setup_.rewardAfter));
    // The card's car drives across and back while the video plays, then parks in the middle
    // once the ad can be closed, as a video ends on its last picture: an ad left open then
    // draws the same frame over and over, so the window stops redrawing it. It parks at the
    // first pass through the middle after that moment (sin(2t) is 0 every pi/2 s), so it never
    // jumps.
    if (GameObject* i = icon_.get()) {
        if (auto* rt = i->GetComponent<ui::RectTransform>()) {
            constexpr double kHalfSwing = 1.5707963267948966;
            const double parkAt = std::ceil(closeAt / kHalfSwing) * kHalfSwing;
            const double swing = setup_.rewarded ? 420.0 : 30.0;
            rt->anchoredPosition.x =
                elapsed_ < parkAt ? static_cast<float>(std::sin(elapsed_ * 2.0) * swing) : 0.0f;
        }
    }
}

void HouseAdScreen::Update() {
    if (closed_) return;
    elapsed_ += Time::unscaledDeltaTime();
    Tick();
    if (!closeVisible()) return;
    // The close control keeps the outline of the selection, so the keyboard and pad show
    // what Enter and A do.
    if (auto* es = ui::EventSystem::current();
        es && es->currentSelectedGameObject() != close_.get())
        es->SetSelectedGameObject(close_.get());
    Input::ModalReader reader;
    if (Input::GetKeyDown("escape") || Input::GetKeyDown("backspace") ||
        Input::GetButtonDown("Cancel") || Input::GetButtonDown("Submit"))
        Close();
}

void HouseAdScreen::Close() {
    if (closed_ || !closeVisible()) return;
    closed_ = true;
    auto done = setup_.onClosed;
    Dismiss();
    if (done) done();
}

void HouseAdScreen::Dismiss() {
    closed_ = true;
    Input::ReleaseModal(this);
    if (froze_ && Time::timeScale() == 0.0f) Time::SetTimeScale(savedTimeScale_);
    froze_ = false;
    if (auto* es = ui::EventSystem::current()) {
        GameObject* now = es->currentSelectedGameObject();
        GameObject* before = selectionBefore_.get();
        if (now == nullptr || now == close_.get())
            es->SetSelectedGameObject(before && before->activeInHierarchy() ? before : nullptr);
    }
    engine::Destroy(gameObject());
}

void HouseAdScreen::OnDestroy() {
    Input::ReleaseModal(this);
    // Torn down with everything else (a fresh process): leave the clock as it was found.
    if (froze_ && Time::timeScale() == 0.0f) Time::SetTimeScale(savedTimeScale_);
    froze_ = false;
}

}  // namespace sdk
