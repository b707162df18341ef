<?php
// Output helpers of the desk's console. Everything a page shows came from
// whoever reached the upload URL (a log's lines, a user or server name),
// so every value goes out through h() and every link through link().

declare(strict_types=1);

namespace Orvex\Console;

function h(string|int|null $value): string
{
    return htmlspecialchars((string) $value, ENT_QUOTES | ENT_SUBSTITUTE | ENT_HTML5, 'UTF-8');
}

// A link to one of the console's pages, relative to the console's own
// path (every page sits directly below it), with the given query values;
// empty values are left out so that links stay short. Escape it with h()
// where it goes into an attribute.
function link(string $page, array $query = []): string
{
    $query = array_filter($query, fn ($value) => $value !== null && $value !== '');
    $target = $page === 'list' ? './' : $page;
    return $query === [] ? $target : $target . '?' . http_build_query($query, '', '&', PHP_QUERY_RFC3986);
}

// Renders templates/$name.php with $values as its variables and gives the
// markup. Templates hold markup only; every value in them goes through h().
function render(string $name, array $values): string
{
    ob_start();
    try {
        (static function (string $__template, array $__values): void {
            extract($__values, EXTR_SKIP);
            require $__template;
        })(__DIR__ . "/templates/$name.php", $values);
        return (string) ob_get_contents();
    } finally {
        ob_end_clean();
    }
}

// A time as the desk reads it: UTC, to the second.
function utc(int $time): string
{
    return gmdate('Y-m-d H:i:s', $time) . ' UTC';
}
