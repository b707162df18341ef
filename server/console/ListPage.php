<?php
// The list: the logs that match the filter form, newest first, a page of
// ListQuery::PAGE_SIZE at a time.

declare(strict_types=1);

namespace Orvex\Console;

require __DIR__ . '/ListQuery.php';
require __DIR__ . '/DeskIndex.php';

function listPage(string $storageFolder, array $query, string $desk): never
{
    $asked = ListQuery::fromQuery($query);
    $index = openIndex($storageFolder);
    $total = $index->count($asked->filter);
    $pages = max(1, intdiv($total + ListQuery::PAGE_SIZE - 1, ListQuery::PAGE_SIZE));
    $rows = $asked->page <= $pages ? $index->find($asked->filter, $asked->offset(), ListQuery::PAGE_SIZE) : [];
    answerPage('Logs', render('list', ['asked' => $asked, 'rows' => $rows, 'total' => $total, 'pages' => $pages]),
        $desk, 'list');
}
