// tovik-bench: measures Tovik and the other on-screen keyboards of this machine side by side,
// on the X display it is given, and prints one table.
#include <cmath>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "campaign.hpp"
#include "keyboards.hpp"
#include "options.hpp"
#include "pe_imports.hpp"
#include "session_services.hpp"
#include "stage.hpp"

namespace {

void printWindowsProgram(const std::string& exe) {
    const bench::PeImports imports = bench::readPeImports(exe);
    std::cout << "\nWindows program " << exe << ": " << std::lround(imports.sizeKb) << " KB";
    if (!imports.read) {
        std::cout << "; no objdump could read its imports\n";
        return;
    }
    std::cout << "; imports";
    for (const auto& dll : imports.dlls) std::cout << " " << dll;
    if (imports.notSystem.empty()) {
        std::cout << " (system DLLs only)\n";
    } else {
        std::cout << "; NOT part of Windows:";
        for (const auto& dll : imports.notSystem) std::cout << " " << dll;
        std::cout << "\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithOptions(argc, argv, "bench", [](bench::Options& options) {
        namespace fs = std::filesystem;
        // Wine takes its prefix only as an absolute path.
        options.workDir = fs::absolute(options.workDir).lexically_normal().string();
        const std::string home = options.workDir + "/home";
        fs::create_directories(home);
        fs::create_directories(options.workDir + "/logs");
        // The same environment for every keyboard: a home of the benchmark's own, settings
        // kept in memory, no accessibility bus.
        std::vector<std::string> environment{"HOME=" + home, "GSETTINGS_BACKEND=memory",
                                             "NO_AT_BRIDGE=1"};
        const auto wanted = [&](const std::string& exe, const char* name) {
            return !exe.empty() && fs::exists(exe) &&
                   (options.only.empty() || options.only.contains(name));
        };
        const bool withWine = wanted(options.tovikExe, "tovik.exe") ||
                              wanted(options.wineFloorExe, "wine floor") ||
                              wanted(options.wineFloorExe, "wine clock floor");
        const bench::SessionServices services(options.workDir, withWine, environment);
        const bench::Lineup lineup = bench::lineup(options, environment);
        if (lineup.keyboards.empty()) throw std::runtime_error("no keyboard to measure");

        bench::Stage stage;
        const bench::Outcome outcome = bench::runCampaign(stage, lineup.keyboards, options);
        std::cout << "\n";
        outcome.report.print(std::cout, lineup.keyboards.front().name);
        std::cout << "\n";
        for (const auto& note : outcome.notes) std::cout << "- " << note << "\n";
        for (const auto& missing : lineup.missing)
            std::cout << "- not measured: " << missing << "\n";
        if (fs::exists(options.tovikExe)) printWindowsProgram(options.tovikExe);
    });
}
