<?php
// The summary's chart: one stacked bar a day, one band a verdict, drawn
// by the server as SVG (templates/chart.php) so that it needs no script.
// Here only the geometry: where each band, tick and label goes.

declare(strict_types=1);

namespace Orvex\Console;

final class VerdictChart
{
    private const BAR_WIDTH = 22;
    private const BAR_GAP = 6;
    private const PLOT_HEIGHT = 220;
    private const LEFT = 44;
    private const TOP = 12;
    private const BOTTOM = 40;
    // A day label under every this many bars.
    private const LABEL_EVERY = 5;

    public int $width;
    public int $height;
    // Each: x, y, width, height, class, label (for the band's <title>),
    // verdict and day (for its link to the list).
    public array $bands = [];
    // Each: y, text.
    public array $ticks = [];
    // Each: x, text.
    public array $dayLabels = [];
    // Verdict id => total over the days, the chart's legend, most first.
    public array $totals = [];
    public int $baseline;
    // Where the bars start; the ticks' numbers stand left of it.
    public int $plotLeft = self::LEFT;

    // $perDay: LogIndex::verdictsPerDay's answer, oldest day first.
    public function __construct(array $perDay)
    {
        $days = array_keys($perDay);
        $this->width = self::LEFT + count($days) * (self::BAR_WIDTH + self::BAR_GAP) + self::BAR_GAP;
        $this->height = self::TOP + self::PLOT_HEIGHT + self::BOTTOM;
        $this->baseline = self::TOP + self::PLOT_HEIGHT;
        $most = 0;
        foreach ($perDay as $counts) {
            $most = max($most, array_sum($counts));
            foreach ($counts as $verdict => $n) {
                $this->totals[$verdict] = ($this->totals[$verdict] ?? 0) + $n;
            }
        }
        arsort($this->totals);
        $top = self::niceCeiling($most);
        foreach ([0, $top / 2, $top] as $value) {
            $this->ticks[] = ['y' => $this->yOf($value, $top), 'text' => (string) (int) $value];
        }
        $order = array_flip(array_keys(Verdicts::NAMES));
        foreach ($days as $i => $day) {
            $x = self::LEFT + self::BAR_GAP + $i * (self::BAR_WIDTH + self::BAR_GAP);
            if ($i % self::LABEL_EVERY === 0 || $i === count($days) - 1) {
                $this->dayLabels[] = ['x' => $x + self::BAR_WIDTH / 2, 'text' => substr((string) $day, 5)];
            }
            $counts = array_filter($perDay[$day], fn ($n) => $n > 0);
            // The same order of bands every day, so that a band is found
            // at the same place in each bar.
            uksort($counts, fn ($a, $b) => [$order[$a] ?? PHP_INT_MAX, $a] <=> [$order[$b] ?? PHP_INT_MAX, $b]);
            $below = 0;
            foreach ($counts as $verdict => $n) {
                $y = $this->yOf($below + $n, $top);
                $this->bands[] = ['x' => $x, 'y' => $y, 'width' => self::BAR_WIDTH,
                    'height' => round($this->yOf($below, $top) - $y, 2), 'class' => Verdicts::cssClass((string) $verdict),
                    'label' => "$day: " . Verdicts::name((string) $verdict) . " $n", 'verdict' => (string) $verdict,
                    'day' => (string) $day];
                $below += $n;
            }
        }
    }

    private function yOf(float $value, float $top): float
    {
        return round(self::TOP + self::PLOT_HEIGHT * (1 - ($top > 0 ? $value / $top : 0)), 2);
    }

    // The smallest of 1, 2, 5 times a power of ten (at least 2) that holds
    // $most, so that the middle tick is a whole number.
    private static function niceCeiling(int $most): int
    {
        $step = 1;
        while (true) {
            foreach ([2, 4, 10] as $factor) {
                if ($most <= $step * $factor) {
                    return $step * $factor;
                }
            }
            $step *= 10;
        }
    }
}
