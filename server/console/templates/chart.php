<?php
// The summary's chart as inline SVG: $chart (VerdictChart). Colours come
// from classes in console.css; no style attribute, no script.
namespace Orvex\Console;
?>
<svg class="chart" id="chart" xmlns="http://www.w3.org/2000/svg" role="img" aria-labelledby="chart-title" width="<?= h($chart->width) ?>" height="<?= h($chart->height) ?>" viewBox="0 0 <?= h($chart->width) ?> <?= h($chart->height) ?>">
  <title id="chart-title">Logs per day by verdict</title>
<?php foreach ($chart->ticks as $tick): ?>
  <line class="grid" x1="<?= h($chart->plotLeft) ?>" x2="<?= h($chart->width) ?>" y1="<?= h($tick['y']) ?>" y2="<?= h($tick['y']) ?>"/>
  <text class="tick" x="<?= h($chart->plotLeft - 6) ?>" y="<?= h($tick['y'] + 4) ?>" text-anchor="end"><?= h($tick['text']) ?></text>
<?php endforeach ?>
<?php foreach ($chart->bands as $band): ?>
  <a href="<?= h(link('list', ['verdict' => $band['verdict'], 'from' => $band['day'], 'to' => $band['day']])) ?>"><rect class="band <?= h($band['class']) ?>" x="<?= h($band['x']) ?>" y="<?= h($band['y']) ?>" width="<?= h($band['width']) ?>" height="<?= h($band['height']) ?>"><title><?= h($band['label']) ?></title></rect></a>
<?php endforeach ?>
<?php foreach ($chart->dayLabels as $label): ?>
  <text class="day" x="<?= h($label['x']) ?>" y="<?= h($chart->baseline + 18) ?>" text-anchor="middle"><?= h($label['text']) ?></text>
<?php endforeach ?>
</svg>
