// The program's own start and the open routine on the offscreen platform: building the main
// window with its tool windows until it is painted, and opening a tournament of about 5,000
// matches until the explorer and the selector are painted.

#include <QApplication>
#include <QPixmap>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "fileformat/TournamentFile.h"
#include "tools/DemoTournament.h"
#include "ui/app/Explorer.h"
#include "ui/app/MainWindow.h"
#include "ui/app/Selector.h"

namespace {

// A program folder of the run's own, with the demo file of twelve seasons in it.
class TAppBenchFolder {
public:
    TAppBenchFolder() {
        FFolder =
            std::filesystem::temp_directory_path() / ("kvt-bench-app-" + std::to_string(getpid()));
        std::filesystem::create_directories(FFolder);
        setenv("KVT_HOME", FFolder.c_str(), 1);
        TKVTTournamentFileFormat Format;
        SetTournamentFileFormat(&Format);
        TDemoOptions Options;
        Options.Teams = 20;
        Options.Seasons = 12;
        Options.Seed = 7;
        WriteDemoTournament(Options, DemoFile());
        SetTournamentFileFormat(nullptr);
    }
    ~TAppBenchFolder() {
        unsetenv("KVT_HOME");
        std::error_code Ec;
        std::filesystem::remove_all(FFolder, Ec);
    }
    std::string DemoFile() const { return (FFolder / "d12.kvt").string(); }

private:
    std::filesystem::path FFolder;
};

TAppBenchFolder& Folder() {
    static TAppBenchFolder Instance;
    return Instance;
}

// Painting a window's content, as the first expose does.
void Paint(QWidget* Window) {
    benchmark::DoNotOptimize(Window->grab());
}

void StartToPaintedMainWindow(benchmark::State& State) {
    Folder();
    for (auto _ : State) {
        TfrmMain Main;
        Main.CreateAutoWindows();
        Main.show();
        Paint(&Main);
        State.PauseTiming();
        Main.hide();
        State.ResumeTiming();
    }
}
BENCHMARK(StartToPaintedMainWindow)->Unit(benchmark::kMillisecond);

void OpenToPaintedExplorerAndSelector(benchmark::State& State) {
    const std::string File = Folder().DemoFile();
    TfrmMain Main;
    Main.CreateAutoWindows();
    Main.show();
    for (auto _ : State) {
        Main.OpenTournamentFile(File);
        Main.Explorer()->show();
        Main.Selector()->show();
        Paint(Main.Explorer());
        Paint(Main.Selector());
        State.PauseTiming();
        Main.Explorer()->hide();
        Main.Selector()->hide();
        State.ResumeTiming();
    }
}
BENCHMARK(OpenToPaintedExplorerAndSelector)->Unit(benchmark::kMillisecond);

} // namespace
