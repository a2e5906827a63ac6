// window_run.cpp: process start-up under a virtual X display, and PNG reading.
#include "tests/desktop/window_run.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cmath>
#include <sys/wait.h>
#include <unistd.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace desktop_test {

host::Color Picture::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height) return host::Color(-1);
    const size_t i = (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

namespace {
bool OnPath(const std::string& program)
{
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}
}  // namespace

namespace {

// `program` runs with the data folder, software GL and sanitizer settings of every window test.
RunResult RunInDisplay(const std::string& program, const std::string& dataFolder)
{
    RunResult result;
    std::string command = "HEXALUME_GAME='" + std::string(HEXALUME_GAME_BINARY) + "' ";
    if (!dataFolder.empty()) command += "HEXALUME_DATA_DIR='" + dataFolder + "' ";
    // The GL driver unloads itself at exit and leaves allocations behind that LeakSanitizer cannot trace
    // to any caller; leak checks of our own code run in the in-process tests.
    command += "LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 ";
    // xvfb-run is handed an authority file of ours: the temporary folder it makes for one of its own could
    // fail to be removed at its exit on a busy machine, and that failure replaced the game's exit status.
    std::string authFile;
    if (OnPath("xvfb-run")) {
        std::string name = (std::filesystem::temp_directory_path() / "hexalume-xauth-XXXXXX").string();
        const int fd = mkstemp(name.data());
        if (fd >= 0) {
            close(fd);
            authFile = name;
        }
        command += "xvfb-run -a -s \"-screen 0 1280x1024x24\" ";
        if (!authFile.empty()) command += "-f '" + authFile + "' ";
    } else if (std::getenv("DISPLAY") == nullptr) {
        result.status = RunStatus::NoDisplay;
        return result;
    }
    command += program + " 2>&1";
    const auto removeAuthFile = [&authFile] {
        std::error_code ignored;  // xauth may leave its lock files beside it
        if (!authFile.empty())
            for (const char* suffix : {"", "-c", "-l"}) std::filesystem::remove(authFile + suffix, ignored);
    };
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        removeAuthFile();
        result.status = RunStatus::NoDisplay;
        return result;
    }
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
    const int status = pclose(pipe);
    removeAuthFile();
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The game exits with 3 when it cannot open a window; xvfb-run reports a server that never started.
    if (result.exitCode == 3 || result.output.find("Xvfb failed to start") != std::string::npos) {
        result.status = RunStatus::NoDisplay;
    }
    return result;
}

}  // namespace

RunResult RunGame(const std::string& arguments, const std::string& dataFolder)
{
    return RunInDisplay(std::string(HEXALUME_GAME_BINARY) + " " + arguments, dataFolder);
}

RunResult RunScriptInDisplay(const std::string& scriptPath, const std::string& dataFolder)
{
    return RunInDisplay("bash " + scriptPath, dataFolder);
}

std::string TempFile(const std::string& name, const std::string& text)
{
    const auto dir = std::filesystem::temp_directory_path() / ("hexalume-desktop-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / name).string();
    std::ofstream(path) << text;
    return path;
}

Picture LoadPicture(const std::string& path)
{
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
    if (data == nullptr) return {};
    p.rgba.assign(data, data + size_t(p.width) * size_t(p.height) * 4);
    stbi_image_free(data);
    return p;
}

bool Near(host::Color a, host::Color b, float tolerance)
{
    for (int i = 0; i < 3; ++i) {
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    }
    return true;
}

}  // namespace desktop_test
