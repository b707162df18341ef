<?php
// The list page: $asked (ListQuery), $rows (LogIndex::find), $total (the
// matching logs), $pages.
namespace Orvex\Console;

$values = $asked->values;
$filterLink = fn (array $changes) => h(link('list', $asked->with($changes + ['page' => ''])));
?>
<h1>Logs</h1>
<form class="filters" method="get" action="./" role="search">
  <label>Search the text <input type="search" name="q" value="<?= h($values['q']) ?>"></label>
  <label>User <input type="text" name="user" value="<?= h($values['user']) ?>"></label>
  <label>Server <input type="text" name="server" value="<?= h($values['server']) ?>"></label>
  <label>Verdict
    <select name="verdict">
      <option value="">any</option>
<?php foreach (Verdicts::NAMES + ($values['verdict'] !== '' ? [$values['verdict'] => $values['verdict']] : []) as $id => $name): ?>
      <option value="<?= h($id) ?>"<?= $values['verdict'] === $id ? ' selected' : '' ?>><?= h($name) ?></option>
<?php endforeach ?>
    </select>
  </label>
  <label>From <input type="date" name="from" value="<?= h($values['from']) ?>"></label>
  <label>To <input type="date" name="to" value="<?= h($values['to']) ?>"></label>
  <button type="submit">Show</button>
  <a href="./">Clear</a>
</form>
<?php foreach ($asked->problems as $problem): ?>
<p class="problem"><?= h($problem) ?></p>
<?php endforeach ?>
<p id="count"><?= h(number_format($total)) ?> <?= $total === 1 ? 'log' : 'logs' ?><?= $pages > 1 ? ', page ' . h($asked->page) . ' of ' . h($pages) : '' ?> (times in UTC)</p>
<?php if ($rows !== []): ?>
<table class="logs">
  <thead><tr><th>Received</th><th>User</th><th>Server</th><th>Verdict</th><th>Lines</th><th>Sender</th></tr></thead>
  <tbody>
<?php foreach ($rows as $row): ?>
    <tr>
      <td><a href="<?= h(link('log', ['id' => $row['id']])) ?>"><?= h(utc((int) $row['received_at'])) ?></a></td>
      <td><a class="user" href="<?= $filterLink(['user' => (string) $row['user']]) ?>"><?= h($row['user']) ?></a></td>
      <td><a class="server" href="<?= $filterLink(['server' => (string) $row['server']]) ?>"><?= h($row['server']) ?></a></td>
      <td><a class="verdict <?= h(Verdicts::cssClass((string) $row['verdict'])) ?>" href="<?= $filterLink(['verdict' => (string) $row['verdict']]) ?>" title="<?= h($row['verdict_title']) ?>"><?= h(Verdicts::name((string) $row['verdict'])) ?></a></td>
      <td class="number"><?= h($row['lines']) ?></td>
      <td><?= h($row['sender']) ?></td>
    </tr>
<?php endforeach ?>
  </tbody>
</table>
<?php endif ?>
<?php if ($pages > 1): ?>
<nav class="pages">
<?php if ($asked->page > 1): ?>
  <a rel="prev" href="<?= h(link('list', $asked->with(['page' => (string) min($asked->page - 1, $pages)]))) ?>">Newer</a>
<?php endif ?>
<?php if ($asked->page < $pages): ?>
  <a rel="next" href="<?= h(link('list', $asked->with(['page' => (string) ($asked->page + 1)]))) ?>">Older</a>
<?php endif ?>
</nav>
<?php endif ?>
