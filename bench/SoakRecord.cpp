// SPDX-License-Identifier: MIT
// The soak's figures: memory and Scout ticks per second over its first and last stretch,
// the pauses at matches' ends left out.
#include "SoakRecord.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace bench {

double LoadAverage()
{
    std::ifstream loadavg("/proc/loadavg");
    double load = -1;
    loadavg >> load;
    return load;
}

double Median(std::vector<long> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? double(values[n / 2]) : (double(values[n / 2 - 1]) + double(values[n / 2])) / 2;
}

Stretch Measure(
    const std::vector<Sample>& samples, std::size_t first, std::size_t last, const std::vector<Pause>& pauses)
{
    const double from = samples[first].time;
    const double to = samples[last].time;
    double paused = 0;
    double steps = double(samples[last].steps - samples[first].steps);
    for (const Pause& pause : pauses) {
        paused += std::max(0.0, std::min(to, pause.to) - std::max(from, pause.from));
        if (pause.to > from && pause.to <= to)
            steps -= double(pause.steps);
    }
    std::vector<long> rss;
    for (std::size_t i = first; i <= last; ++i)
        rss.push_back(samples[i].rssKib);
    Stretch stretch;
    stretch.rssKib = Median(rss);
    stretch.seconds = to - from - paused;
    stretch.rate = stretch.seconds > 0 ? steps / stretch.seconds : 0;
    return stretch;
}

int Report(const SoakRecord& record, double window, std::uint64_t speedChanges, long peakKib)
{
    const std::vector<Sample>& samples = record.samples;
    const std::vector<Pause>& pauses = record.pauses;
    const double start = record.start;
    const double firstResumed = record.firstResumed;
    const double end = samples.back().time;
    std::size_t firstEnd = 0;
    while (firstEnd + 1 < samples.size() && samples[firstEnd].time < start + window)
        ++firstEnd;
    std::size_t lastBegin = samples.size() - 1;
    while (lastBegin > 0 && samples[lastBegin].time > end - window)
        --lastBegin;
    const Stretch first = Measure(samples, 0, firstEnd, pauses);
    const Stretch last = Measure(samples, lastBegin, samples.size() - 1, pauses);
    // The first "Confirm" box loads what nothing before it used (the dialog's code, the
    // icon theme and its question icon): a step up once, not growth over play. So memory
    // is also measured from the minute after the first match, when every part of the game
    // has run once, provided that minute ends before the last one begins.
    std::size_t settledBegin = 0;
    while (firstResumed >= 0 && settledBegin + 1 < samples.size() && samples[settledBegin].time < firstResumed)
        ++settledBegin;
    std::size_t settledEnd = settledBegin;
    while (settledEnd + 1 < samples.size() && samples[settledEnd].time < samples[settledBegin].time + window)
        ++settledEnd;
    const bool settles = firstResumed >= 0 && settledEnd <= lastBegin;
    const Stretch settled = settles ? Measure(samples, settledBegin, settledEnd, pauses) : first;

    // "Totally screwed" redraws the Scout's speed every 2 s; without it the speed never
    // changes. A third of the redraws seen is proof enough.
    const std::uint64_t changes = speedChanges;
    const bool screwed = double(changes) >= (end - start) / 2 / 3;
    std::printf("soak_seconds=%.1f\n", end - start);
    std::printf("window_seconds=%.1f\n", window);
    std::printf("matches=%d\n", record.matches);
    std::printf("scout_ticks=%llu\n", static_cast<unsigned long long>(samples.back().steps - samples.front().steps));
    std::printf("speed_changes=%llu\n", static_cast<unsigned long long>(changes));
    std::printf("screwed=%d\n", screwed ? 1 : 0);
    std::printf("peak_rss_kib=%ld\n", peakKib);
    if (!screwed) {
        std::fprintf(
            stderr, "bench_soak: the Scout's speed did not change every 2 s: \"Totally screwed\" was not on\n");
        return 1;
    }
    std::printf("rss_first_kib=%.0f\n", first.rssKib);
    std::printf("rss_last_kib=%.0f\n", last.rssKib);
    std::printf("rss_growth_kib=%.0f\n", last.rssKib - first.rssKib);
    std::printf("rss_settled_from_s=%.0f\n", samples[settles ? settledBegin : 0].time - start);
    std::printf("rss_settled_kib=%.0f\n", settled.rssKib);
    std::printf("rss_settled_growth_kib=%.0f\n", last.rssKib - settled.rssKib);
    std::printf("tick_rate_first=%.3f\n", first.rate);
    std::printf("tick_rate_last=%.3f\n", last.rate);
    std::printf("tick_rate_change_pct=%.3f\n", first.rate > 0 ? 100.0 * (last.rate / first.rate - 1) : 0.0);
    std::printf("running_first_s=%.1f\n", first.seconds);
    std::printf("running_last_s=%.1f\n", last.seconds);
    std::printf("load_first=%.2f\n", samples[firstEnd].load);
    std::printf("load_last=%.2f\n", samples.back().load);
    // How memory went: the median of each whole minute, and around each match's end.
    std::string minutes;
    for (std::size_t from = 0; from + 60 < samples.size(); from += 60) {
        std::vector<long> rss;
        for (std::size_t i = from; i <= from + 60; ++i)
            rss.push_back(samples[i].rssKib);
        if (!minutes.empty())
            minutes += ' ';
        minutes += std::to_string(long(Median(rss)));
    }
    std::printf("rss_by_minute_kib=%s\n", minutes.c_str());
    std::printf("matches_at_s_rss_kib=%s\n", record.matchNotes.c_str());
    return 0;
}

} // namespace bench
