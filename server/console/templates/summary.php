<?php
// The summary page: $perDay (LogIndex::verdictsPerDay, oldest day first),
// $chart (VerdictChart of it).
namespace Orvex\Console;

$days = array_keys($perDay);
$firstDay = (string) reset($days);
$lastDay = (string) end($days);
?>
<h1>Verdicts per day</h1>
<p>The logs of each verdict that came in each day (UTC) from <?= h($firstDay) ?> to <?= h($lastDay) ?>. A band leads to its logs.</p>
<?= render('chart', ['chart' => $chart]) ?>
<?php if ($chart->totals !== []): ?>
<ul class="legend" id="legend">
<?php foreach ($chart->totals as $verdict => $n): ?>
  <li><a href="<?= h(link('list', ['verdict' => (string) $verdict, 'from' => $firstDay, 'to' => $lastDay])) ?>"><span class="swatch <?= h(Verdicts::cssClass((string) $verdict)) ?>"></span><?= h(Verdicts::name((string) $verdict)) ?>: <?= h($n) ?></a></li>
<?php endforeach ?>
</ul>
<table class="per-day" id="per-day">
  <thead><tr><th>Day</th><?php foreach (array_keys($chart->totals) as $verdict): ?><th><?= h(Verdicts::name((string) $verdict)) ?></th><?php endforeach ?></tr></thead>
  <tbody>
<?php foreach (array_reverse($perDay, true) as $day => $counts): ?>
<?php if (array_sum($counts) > 0): ?>
    <tr><th><?= h($day) ?></th><?php foreach (array_keys($chart->totals) as $verdict): ?><td class="number"><?= h($counts[$verdict] ?? 0) ?></td><?php endforeach ?></tr>
<?php endif ?>
<?php endforeach ?>
  </tbody>
</table>
<?php else: ?>
<p id="no-logs">No log came in these days.</p>
<?php endif ?>
