// The two area commands through the real window at 100 and 4,096 vertices, each timed from the
// call until the window has processed its events and painted; prints one line per command and
// size with the median in milliseconds. The same program runs natively and in a web page, so
// that bench/web_bench.py compares the two.

#include "window_support.h"

#include "platform/window_system.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[])
{
    platform::ChooseWindowSystem();
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    for (const int n : {100, 4096}) {
        const auto window = bench::OpenWindow(n);
        for (const int command : {0, 1}) {
            std::vector<double> runs;
            for (int run = 0; run < (n > 1000 ? 7 : 31); ++run) {
                const auto start = std::chrono::steady_clock::now();
                window->Command1_Click(command);
                bench::Settle(*window);
                runs.push_back(std::chrono::duration<double, std::milli>(
                                   std::chrono::steady_clock::now() - start)
                                   .count());
            }
            std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
            std::printf("%s %d %.3f\n", command == 0 ? "trapezoids" : "triangles", n,
                        runs[runs.size() / 2]);
        }
    }
    return 0;
}
