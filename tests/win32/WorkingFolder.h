#pragma once
// Files for the Windows tests: whole files read and written, silent sounds, and a fresh working
// folder for a test.
#include "platform/win32/WindowsApi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace crewcall {

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const std::string& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

// 8-bit mono silence of the given length, at 8 kHz unless another rate is given.
inline void WriteSilence(const std::string& path, std::uint32_t ms, std::uint32_t rate = 8000) {
    const auto samples = std::uint32_t(std::uint64_t(rate) * ms / 1000);
    std::string wav = "RIFF";
    const auto put32 = [&wav](std::uint32_t v) { for (int i = 0; i < 4; ++i) wav += char(v >> (8 * i)); };
    const auto put16 = [&wav](std::uint16_t v) { wav += char(v); wav += char(v >> 8); };
    put32(36 + samples);
    wav += "WAVEfmt ";
    put32(16); put16(1); put16(1); put32(rate); put32(rate); put16(1); put16(8);
    wav += "data";
    put32(samples);
    wav.append(samples, char(0x80));
    WriteAll(path, wav);
}

// A fresh folder that is the working folder while the test runs.
class WorkingFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        ::GetTempPathA(MAX_PATH, temp);
        folder = std::string(temp) + "crewcall-edges-" + std::to_string(::GetCurrentProcessId());
        ::CreateDirectoryA(folder.c_str(), nullptr);
        ::GetCurrentDirectoryA(MAX_PATH, previous);
        ::SetCurrentDirectoryA(folder.c_str());
    }
    void TearDown() override {
        ::SetCurrentDirectoryA(previous);
        const std::string command = "rmdir /s /q \"" + folder + "\"";
        std::system(command.c_str());
    }

    std::string folder;
    char previous[MAX_PATH] = {};
};

}  // namespace crewcall
