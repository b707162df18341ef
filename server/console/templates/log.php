<?php
// One log's page: $row (the index's row), $diagnosis (Diagnosis::diagnose
// on the stored file now, null when the file is gone), $lines (the shown
// lines), $cut (whether the log has more), $marks (Diagnosis::lineMarks
// of the shown lines), $fileThere.
namespace Orvex\Console;

$verdict = (string) ($diagnosis['verdict'] ?? $row['verdict']);
$decidingLine = $diagnosis === null ? $row['verdict_line'] : $diagnosis['line'];
$title = (string) ($diagnosis['title'] ?? $row['verdict_title']);
$facts = [
    'Received' => utc((int) $row['received_at']),
    'User' => $row['user'],
    'Server' => $row['server'],
    'Sender' => $row['sender'],
    'OpenVPN' => $row['openvpn_version'] ?? 'not in the log',
    'Connected' => $row['connected'] ? 'yes, at ' . ($row['connected_at'] ?? 'a time not given') : 'no',
    'Last state' => $row['last_state'],
    'Size' => number_format((int) $row['bytes']) . ' bytes compressed, ' . number_format((int) $row['lines']) . ' lines',
];
?>
<h1>Log <?= h($row['id']) ?></h1>
<section class="verdict-box <?= h(Verdicts::cssClass($verdict)) ?>" id="verdict" data-verdict="<?= h($verdict) ?>">
  <h2><?= h(Verdicts::name($verdict)) ?><?= $title !== Verdicts::name($verdict) ? ': ' . h($title) : '' ?></h2>
<?php if ($diagnosis !== null): ?>
  <p class="meaning"><strong>What it means:</strong> <?= h($diagnosis['meaning']) ?></p>
  <p class="advice"><strong>Advice:</strong> <?= h($diagnosis['advice']) ?></p>
<?php if ($diagnosis['verdict'] !== $row['verdict']): ?>
  <p class="problem">The index holds "<?= h(Verdicts::name((string) $row['verdict'])) ?>" from older rules; <code>php orvex-logs.php reindex</code> brings it up to date.</p>
<?php endif ?>
<?php endif ?>
<?php if ($decidingLine !== null): ?>
  <p class="deciding">Decided by <a href="#L<?= h($decidingLine) ?>">line <?= h($decidingLine) ?></a>: <code><?= h($diagnosis['text'] ?? $row['verdict_text']) ?></code></p>
<?php endif ?>
</section>
<dl class="facts">
<?php foreach ($facts as $name => $value): ?>
  <dt><?= h($name) ?></dt><dd><?= h($value) ?></dd>
<?php endforeach ?>
</dl>
<?php if ($fileThere): ?>
<p><a class="download" id="download" href="<?= h(link('download', ['id' => $row['id']])) ?>" download>Download the original (<?= h($row['file']) ?>)</a></p>
<?php if ($cut): ?>
<p class="problem" id="cut">The first <?= h(number_format(count($lines))) ?> lines of the log are shown; the download holds it whole.</p>
<?php endif ?>
<ol class="log" id="log">
<?php foreach ($lines as $i => $line): ?>
<?php $number = $i + 1; $classes = trim(($marks[$i] ?? '') . ($number === $decidingLine ? ' deciding' : '')); ?>
<li id="L<?= $number ?>"<?= $classes !== '' ? ' class="' . h($classes) . '"' : '' ?>><?= $marks[$i] !== null ? '<span class="mark">' . h($marks[$i]) . '</span>' : '' ?><?= h($line) ?></li>
<?php endforeach ?>
</ol>
<?php else: ?>
<p class="problem" id="file-gone">The stored file <?= h($row['file']) ?> is gone (removed by retention?); <code>php orvex-logs.php reindex</code> prunes its row.</p>
<?php endif ?>
