<?php
// Checks the desk's index (server/desk/LogIndex.php) on its own: rows
// added and replaced by file, each filter of find and count alone and
// together, newest first with paging, full-text search with whatever a
// desk types (FTS5 syntax is always searched as text, never an error),
// the verdicts per day, and rows of removed files pruned.
// Run: php tests/server/LogIndexTest.php (exit code 0: all passed).

require __DIR__ . '/ReceiverKit.php';
require __DIR__ . '/../../server/desk/autoload.php';

use Orvex\Desk\LogIndex;

const DAY = 86400;
// 2026-12-16 00:00:00 UTC.
const MIDNIGHT = 1797379200;

$root = sys_get_temp_dir() . '/orvex-index-' . bin2hex(random_bytes(6));
mkdir($root, 0700);

function row(string $file, int $at, string $user, string $server, string $verdict): array
{
    return ['file' => $file, 'received_at' => $at, 'user' => $user, 'server' => $server, 'sender' => '192.0.2.7',
        'bytes' => 100, 'lines' => 3, 'openvpn_version' => null, 'connected' => $verdict === 'connected',
        'connected_at' => null, 'last_state' => 'exiting', 'verdict' => $verdict, 'verdict_title' => "title of $verdict",
        'verdict_line' => 2, 'verdict_text' => 'line two'];
}

$index = LogIndex::open($root);
// file => [row, text]; the file names stand for their order of arrival.
$logs = [
    'a.log.gz' => [row('a.log.gz', MIDNIGHT - DAY + 10, 'alice', 'vpn1', 'wrong-credentials'), "AUTH_FAILED \"quoted\" NEAR(x) café"],
    'b.log.gz' => [row('b.log.gz', MIDNIGHT + 10, 'bob', 'vpn1', 'connected'), 'Initialization Sequence Completed'],
    'c.log.gz' => [row('c.log.gz', MIDNIGHT + 20, 'alice', 'vpn2', 'keepalive-lost'), 'Inactivity timeout (--ping-restart), restarting'],
    'd.log.gz' => [row('d.log.gz', MIDNIGHT + 20, 'carol', 'vpn2', 'wrong-credentials'), 'AUTH_FAILED -minus star* here'],
    'e.log.gz' => [row('e.log.gz', MIDNIGHT + DAY + 5, 'alice', 'vpn1', 'connected'), 'Initialization Sequence Completed With Errors'],
];
$ids = [];
foreach ($logs as $file => [$row, $text]) {
    $ids[$file] = $index->add($row, $text);
    touch("$root/$file");
}
check(count(array_unique($ids)) === 5, 'ids: ' . implode(' ', $ids));
$filesOf = fn (array $rows) => implode(' ', array_column($rows, 'file'));

// Replacing a row by its file keeps its id and replaces its text.
$again = $index->add(row('c.log.gz', MIDNIGHT + 20, 'alice', 'vpn2', 'reset-by-server'), 'Connection reset, restarting [0]');
check($again === $ids['c.log.gz'], "a replaced row got id $again, wanted {$ids['c.log.gz']}");
check($index->count([]) === 5, 'rows after a replace: ' . $index->count([]));
check($filesOf($index->find(['text' => 'Inactivity'], 0, 10)) === '', 'the replaced text is still found');
check($filesOf($index->find(['text' => 'reset'], 0, 10)) === 'c.log.gz', 'the new text is not found');
check($index->byId($ids['c.log.gz'])['verdict'] === 'reset-by-server', 'byId of the replaced row');
check($index->byId(999) === null, 'byId of no row');
$e = $index->byId($ids['e.log.gz']);
$wantedRow = array_merge(['id' => $ids['e.log.gz']], row('e.log.gz', MIDNIGHT + DAY + 5, 'alice', 'vpn1', 'connected'),
    ['connected' => 1]);
check($e === $wantedRow, 'byId gives the row as added: ' . json_encode($e));

// Newest first (ties by id, the later first), paged.
$filters = [
    'none' => [[], 'e.log.gz d.log.gz c.log.gz b.log.gz a.log.gz'],
    'user' => [['user' => 'alice'], 'e.log.gz c.log.gz a.log.gz'],
    'user, exact only' => [['user' => 'ali'], ''],
    'server' => [['server' => 'vpn2'], 'd.log.gz c.log.gz'],
    'verdict' => [['verdict' => 'wrong-credentials'], 'd.log.gz a.log.gz'],
    'from, inclusive' => [['from' => MIDNIGHT + 20], 'e.log.gz d.log.gz c.log.gz'],
    'to, inclusive' => [['to' => MIDNIGHT + 10], 'b.log.gz a.log.gz'],
    'one day' => [['from' => MIDNIGHT, 'to' => MIDNIGHT + DAY - 1], 'd.log.gz c.log.gz b.log.gz'],
    'empty values filter nothing' => [['user' => '', 'server' => '', 'verdict' => '', 'text' => '  '], 'e.log.gz d.log.gz c.log.gz b.log.gz a.log.gz'],
    'text and user' => [['text' => 'AUTH_FAILED', 'user' => 'alice'], 'a.log.gz'],
    'all words must occur' => [['text' => 'Initialization Errors'], 'e.log.gz'],
    'any case' => [['text' => 'initialization sequence'], 'e.log.gz b.log.gz'],
    'accented word' => [['text' => 'café'], 'a.log.gz'],
    'everything' => [['user' => 'alice', 'server' => 'vpn1', 'verdict' => 'connected', 'from' => MIDNIGHT, 'to' => MIDNIGHT + 2 * DAY, 'text' => 'Errors'], 'e.log.gz'],
];
foreach ($filters as $name => [$filter, $wanted]) {
    $found = $filesOf($index->find($filter, 0, 100));
    check($found === $wanted, "filter $name: $found, wanted $wanted");
    check($index->count($filter) === count(array_filter(explode(' ', $wanted))), "count with filter $name: " . $index->count($filter));
}
check($filesOf($index->find([], 1, 2)) === 'd.log.gz c.log.gz', 'page 2 of 2: ' . $filesOf($index->find([], 1, 2)));
check($filesOf($index->find([], 4, 10)) === 'a.log.gz', 'the last page');

// Whatever a desk types is searched as words, never as FTS5 syntax.
$hostile = ['"', '""', '"quoted"', 'NEAR(', 'NEAR(x', 'x)', '*', 'star*', '-', '-minus', 'AND', 'OR NOT', '^', ':',
    'text:AUTH', '{text}: x', "'; DROP TABLE logs; --", "\0", "\xFF\xFE", '(((', 'a"b', '+', 'café*'];
foreach ($hostile as $text) {
    try {
        $found = $index->find(['text' => $text], 0, 10);
        $index->count(['text' => $text]);
    } catch (\Throwable $e) {
        check(false, 'search for ' . json_encode($text, JSON_INVALID_UTF8_SUBSTITUTE) . ": {$e->getMessage()}");
    }
}
check($index->count([]) === 5, 'rows after the hostile searches: ' . $index->count([]));
$asText = ['"quoted"' => 'a.log.gz', 'NEAR(x' => 'a.log.gz', '-minus' => 'd.log.gz', 'star*' => 'd.log.gz', 'NEAR' => 'a.log.gz'];
foreach ($asText as $text => $wanted) {
    check($filesOf($index->find(['text' => $text], 0, 10)) === $wanted, "search for $text finds "
        . $filesOf($index->find(['text' => $text], 0, 10)) . ", wanted $wanted");
}

// Per UTC day, oldest first, every day present.
$perDay = $index->verdictsPerDay(4, MIDNIGHT + DAY + 100);
$wantedDays = [
    '2026-12-14' => [],
    '2026-12-15' => ['wrong-credentials' => 1],
    '2026-12-16' => ['connected' => 1, 'reset-by-server' => 1, 'wrong-credentials' => 1],
    '2026-12-17' => ['connected' => 1],
];
check($perDay === $wantedDays, 'verdicts per day: ' . json_encode($perDay));
check(array_keys($index->verdictsPerDay(30, MIDNIGHT)) === array_map(fn ($d) => gmdate('Y-m-d', MIDNIGHT - $d * DAY), range(29, 0)),
    '30 days ending on a midnight');

// Rows whose file went are pruned; the others stay.
unlink("$root/b.log.gz");
unlink("$root/d.log.gz");
check($index->pruneMissing() === 2, 'pruned rows');
check($filesOf($index->find([], 0, 10)) === 'e.log.gz c.log.gz a.log.gz', 'after pruning: ' . $filesOf($index->find([], 0, 10)));
check($filesOf($index->find(['text' => 'AUTH_FAILED'], 0, 10)) === 'a.log.gz', 'a pruned row\'s text is still found');
check($index->pruneMissing() === 0, 'pruned twice');

// A second connection sees the same rows (WAL: nothing is left only in
// the first connection's cache).
check(LogIndex::open($root)->count([]) === 3, 'another connection: ' . LogIndex::open($root)->count([]));
check(!str_ends_with(LogIndex::FILE_NAME, '.log.gz'), 'the index matches the retention pattern');

removeTree($root);
finish('the desk\'s index');
