#pragma once
#include <functional>
#include <memory>
#include <string>

#include "CommandLine.h"
#include "engine/console/ConsoleHost.h"
#include "engine/core/Runtime.h"

// The program: sets up the process from the command line, loads the first scene and runs
// frames for the window, a script, or the console.
class App : public engine::ConsoleHost {
public:
    explicit App(CommandLine cl);
    ~App() override;

    // 0 on success; prints why and returns non-zero when the game cannot start.
    int Start();
    int Run();

    // ConsoleHost
    void StepFrame() override;
    void LoadScene(const std::string& nameOrIndex) override;
    void Restart() override;
    bool Screenshot(const std::string& file) override;
    std::string screenshotError() const override { return screenshotError_; }

private:
    std::string StartScene() const;
    int RunHeadless();
    int RunWindow();
    void SaveWindowSettings();
    int RunDemo();
    void PrefetchStartScene();
    void OpenWindow();
    void OpenPresenter();
    void ApplyQuality();
    void ConfigureAds();
    CommandLine cl_;
    std::string noDisplay_;  // why there is no window, when the start found no display
    std::unique_ptr<engine::Runtime> rt_;
    struct Presenter;
    std::unique_ptr<Presenter> presenter_;
    std::string screenshotError_;
};
