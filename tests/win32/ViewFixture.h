#pragma once
#include "Win32TestSupport.h"
#include "platform/win32/Win32View.h"
#include "platform/win32/WinClock.h"
#include "platform/win32/WinFiles.h"
#include "ports/AudioDevice.h"
#include "ports/EventSink.h"
#include "ports/Reports.h"
#include "ui/Form1.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace crewcall {

// A sound device whose streams are silent and over at once: the window's code never waits.
class SilentStream final : public AudioStream {
public:
    void Play(bool) override {}
    void Stop() override {}
    void Pause() override {}
    void Resume() override {}
    void Rewind() override {}
    void Next() override {}
    bool AtEnd() const override { return true; }
    MciMode Mode() const override { return MciMode::Stopped; }
    void SetVolume(int) override {}
};

class SilentDevice final : public AudioDevice {
public:
    std::unique_ptr<AudioStream> OpenFile(const std::string&) override { return std::make_unique<SilentStream>(); }
    std::unique_ptr<AudioStream> OpenCd() override { return std::make_unique<SilentStream>(); }
};

class RecordedReports final : public Reports {
public:
    void ShowError(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

// The main window on a form with silent sound and a settings file of its own in the temporary
// folder, created (not yet shown).
class ViewFixture : public ::testing::Test {
protected:
    // listener: the spoken commands' listener of a companion that can listen (it may be built
    // after the fixture: the window asks for it once created).
    explicit ViewFixture(Listener* listener = nullptr) : listener_(listener) {}
    void SetUp() override { view.Create(); }
    void TearDown() override { ::DeleteFileA(settings.c_str()); }

    const std::string settings = FreshSettingsFile("crewcall-view-test.INI");
    SilentDevice audio;
    WinClock clock;
    RecordedReports reports;
    WinFiles files;
    NullEventSink events;
    Listener* listener_;
    TForm1 form{FormServices{audio, clock, reports, files, events, 1u, settings, listener_}};
    Win32View view{form};
};

}  // namespace crewcall
