<?php
// What the list page was asked for: the filter form's values from the
// query string, checked, and the index's filter made from them.

declare(strict_types=1);

namespace Orvex\Console;

final class ListQuery
{
    public const PAGE_SIZE = 50;
    // Longer values (in bytes) are no name, server or search a desk types.
    private const MAX_VALUE_BYTES = 200;

    // The form's values as they are shown back in it.
    public array $values = [];
    // The filter for LogIndex::find and LogIndex::count.
    public array $filter = [];
    // The 1-based page.
    public int $page = 1;
    // What could not be used, for the desk to read.
    public array $problems = [];

    public static function fromQuery(array $query): self
    {
        $made = new self();
        foreach (['user', 'server', 'verdict', 'q', 'from', 'to'] as $key) {
            $value = $query[$key] ?? '';
            $made->values[$key] = is_string($value) ? trim(substr($value, 0, self::MAX_VALUE_BYTES)) : '';
        }
        foreach (['user' => 'user', 'server' => 'server', 'verdict' => 'verdict', 'q' => 'text'] as $key => $filterKey) {
            if ($made->values[$key] !== '') {
                $made->filter[$filterKey] = $made->values[$key];
            }
        }
        // Days are UTC days, as the list shows its times: "to" takes in
        // its whole day.
        foreach (['from' => 0, 'to' => 86399] as $key => $addSeconds) {
            $day = $made->values[$key];
            if ($day === '') {
                continue;
            }
            $start = self::dayStart($day);
            if ($start === null) {
                $made->problems[] = "\"$day\" is not a day (YYYY-MM-DD): the " . ($key === 'from' ? 'first' : 'last')
                    . ' day is left out.';
                $made->values[$key] = '';
                continue;
            }
            $made->filter[$key] = $start + $addSeconds;
        }
        $page = $query['page'] ?? '1';
        $made->page = is_string($page) && ctype_digit($page) && strlen($page) < 7 ? max(1, (int) $page) : 1;
        return $made;
    }

    // The form's values with $changes, for links to other pages of the
    // same list.
    public function with(array $changes): array
    {
        return array_merge($this->values, ['page' => $this->page > 1 ? (string) $this->page : ''], $changes);
    }

    public function offset(): int
    {
        return ($this->page - 1) * self::PAGE_SIZE;
    }

    private static function dayStart(string $day): ?int
    {
        if (preg_match('/^(\d{4})-(\d{2})-(\d{2})$/', $day, $m) !== 1 || !checkdate((int) $m[2], (int) $m[3], (int) $m[1])) {
            return null;
        }
        return gmmktime(0, 0, 0, (int) $m[2], (int) $m[3], (int) $m[1]);
    }
}
