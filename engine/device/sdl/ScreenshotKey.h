#pragma once
// The screenshot key: the frame just drawn goes to a PNG in the player's pictures folder (else
// the data folder), and a short notice over the next frames says where it went. The notice is
// drawn after the shot is taken, so it never shows in a screenshot.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace engine::sdl {

class SdlRenderer;

class ScreenshotKey final {
public:
    explicit ScreenshotKey(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

    /// The key went down: the next drawn frame is saved.
    void Request() { requested_ = true; }
    /// After the frame is drawn and before it is shown: saves it if asked, then draws the notice.
    void AfterDraw(SdlRenderer& renderer);

    /// The words of the notice for a saved file (shown as ~/... inside the home folder).
    void SetNoticeText(std::function<std::string(const std::string& path)> text) { noticeText_ = std::move(text); }
    /// The file the last shot went to; empty if none was written.
    const std::filesystem::path& lastFile() const { return lastFile_; }
    /// What the notice says now, empty when none shows.
    const std::string& notice() const { return notice_; }

    /// How long the notice stays, in real seconds; it fades out over the last half second.
    static constexpr double kNoticeSeconds = 2.5;

private:
    void Take(SdlRenderer& renderer);
    void DrawNotice(SdlRenderer& renderer);

    std::filesystem::path dataDir_;
    bool requested_ = false;
    std::filesystem::path lastFile_;
    std::string notice_;
    std::uint64_t noticeSince_ = 0;
    std::function<std::string(const std::string&)> noticeText_ = [](const std::string& path) {
        return "Screenshot saved: " + path;
    };
};

}  // namespace engine::sdl
