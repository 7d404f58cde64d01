// Times the simulation frame of the typical level (shipped level 12, the
// player's knife in flight; no drawing, no audio mixing) and prints one line:
//   frames N mean_us X median_us Y p99_us Z
// The same source is built natively (build/bench/TypicalFrameProbe) and for
// wasm (build-web/knifeline_frame_probe.js, run under node), so
// tools/run-benchmarks.sh gives the two as a ratio from one run. No audio on
// either side: the browser mixes in its own audio thread, not in the frame.
// Usage: TypicalFrameProbe [FRAMES]  (default 3000)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>
#include "support/PlaySession.h"

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3000;
    try {
        PlaySession::Options options;
        options.audio = false;
        PlaySession session({PlaySession::AssetLevel("12", 1000000)}, options);
        if (!session.StartLevel()) {
            std::fprintf(stderr, "TypicalFrameProbe: the level did not start\n");
            return 1;
        }
        std::vector<double> micros;
        micros.reserve(static_cast<std::size_t>(frames));
        while (static_cast<int>(micros.size()) < frames) {
            if (session.FlyingKnives() == 0) {
                // Taking the next knife and throwing it are not flight frames.
                for (int guard = 0; !session.HoldingReady() && guard < 600; ++guard) session.Step();
                session.controller()->ThrowKnife();
            }
            const auto start = std::chrono::steady_clock::now();
            session.Step();
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        double sum = 0;
        for (double m : micros) sum += m;
        std::sort(micros.begin(), micros.end());
        std::printf("frames %d mean_us %.2f median_us %.2f p99_us %.2f\n", frames, sum / frames,
                    micros[micros.size() / 2], micros[micros.size() * 99 / 100]);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "TypicalFrameProbe: %s\n", e.what());
        return 1;
    }
}
