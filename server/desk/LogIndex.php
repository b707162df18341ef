<?php
// The desk's index of stored logs: one SQLite database in the storage
// folder (.index.sqlite, which no retention rule for *.log.gz removes),
// one row per log and its text for full-text search (FTS5). The files
// stay the truth: orvex-logs.php reindex rebuilds the rows from them.
// WAL and a busy timeout let every concurrent upload add its row: a
// writer waits for the one before it instead of failing.

namespace Orvex\Desk;

final class LogIndex
{
    public const FILE_NAME = '.index.sqlite';
    private const BUSY_MILLISECONDS = 10000;
    private const SQLITE_BUSY = 5;
    // The columns of a row besides id, in the order of the table.
    public const COLUMNS = ['file', 'received_at', 'user', 'server', 'sender', 'bytes', 'lines', 'openvpn_version',
        'connected', 'connected_at', 'last_state', 'verdict', 'verdict_title', 'verdict_line', 'verdict_text'];
    private const SCHEMA = [
        'CREATE TABLE IF NOT EXISTS logs (id INTEGER PRIMARY KEY, file TEXT NOT NULL UNIQUE,
            received_at INTEGER NOT NULL, user TEXT NOT NULL, server TEXT NOT NULL, sender TEXT NOT NULL,
            bytes INTEGER NOT NULL, lines INTEGER NOT NULL, openvpn_version TEXT NULL,
            connected INTEGER NOT NULL, connected_at TEXT NULL, last_state TEXT NOT NULL, verdict TEXT NOT NULL,
            verdict_title TEXT NOT NULL, verdict_line INTEGER NULL, verdict_text TEXT NULL)',
        'CREATE INDEX IF NOT EXISTS logs_by_time ON logs (received_at, id)',
        'CREATE INDEX IF NOT EXISTS logs_by_user ON logs (user, received_at)',
        'CREATE INDEX IF NOT EXISTS logs_by_server ON logs (server, received_at)',
        'CREATE INDEX IF NOT EXISTS logs_by_verdict ON logs (verdict, received_at)',
        'CREATE VIRTUAL TABLE IF NOT EXISTS logs_text USING fts5(text)',
    ];

    private function __construct(private \PDO $db, public readonly string $storageFolder)
    {
    }

    public static function open(string $storageFolder): self
    {
        $db = new \PDO('sqlite:' . $storageFolder . '/' . self::FILE_NAME, null, null, [
            \PDO::ATTR_ERRMODE => \PDO::ERRMODE_EXCEPTION,
            \PDO::ATTR_DEFAULT_FETCH_MODE => \PDO::FETCH_ASSOC,
            \PDO::ATTR_TIMEOUT => intdiv(self::BUSY_MILLISECONDS, 1000),
        ]);
        $db->exec('PRAGMA busy_timeout = ' . self::BUSY_MILLISECONDS);
        self::useWriteAheadLog($db, $storageFolder);
        $db->exec('PRAGMA synchronous = NORMAL');
        $index = new self($db, $storageFolder);
        $index->inTransaction(function () use ($db) {
            foreach (self::SCHEMA as $statement) {
                $db->exec($statement);
            }
        });
        return $index;
    }

    // Puts the database in WAL mode (which stays with the file). Switching
    // needs the database to itself, and SQLite refuses at once, without
    // waiting, one of two connections that switch a new database at the
    // same time (waiting would deadlock them): that one tries again until
    // the busy timeout is used up.
    private static function useWriteAheadLog(\PDO $db, string $storageFolder): void
    {
        $deadline = microtime(true) + self::BUSY_MILLISECONDS / 1000;
        while (strtolower((string) $db->query('PRAGMA journal_mode')->fetchColumn()) !== 'wal') {
            try {
                if (strtolower((string) $db->query('PRAGMA journal_mode = WAL')->fetchColumn()) !== 'wal') {
                    throw new \RuntimeException("the index in $storageFolder cannot use a write-ahead log");
                }
            } catch (\PDOException $e) {
                if (($e->errorInfo[1] ?? null) !== self::SQLITE_BUSY || microtime(true) > $deadline) {
                    throw $e;
                }
                usleep(random_int(5000, 50000));
            }
        }
    }

    // Adds the row of $row['file'] or replaces it (keeping its id), with
    // the log's text. Gives the row's id.
    public function add(array $row, string $text): int
    {
        $values = [];
        foreach (self::COLUMNS as $column) {
            if (!array_key_exists($column, $row)) {
                throw new \InvalidArgumentException("an index row needs $column");
            }
            $values[$column] = is_bool($row[$column]) ? (int) $row[$column] : $row[$column];
        }
        return $this->inTransaction(function () use ($values, $text) {
            $updates = implode(', ', array_map(fn ($c) => "$c = excluded.$c", array_slice(self::COLUMNS, 1)));
            $this->db->prepare('INSERT INTO logs (' . implode(', ', self::COLUMNS) . ') VALUES ('
                . implode(', ', array_map(fn ($c) => ":$c", self::COLUMNS)) . ") ON CONFLICT (file) DO UPDATE SET $updates")
                ->execute($values);
            $id = $this->idOf($values['file']);
            $this->db->prepare('DELETE FROM logs_text WHERE rowid = ?')->execute([$id]);
            $this->db->prepare('INSERT INTO logs_text (rowid, text) VALUES (?, ?)')->execute([$id, $text]);
            return $id;
        });
    }

    // Removes the rows whose file is no longer in the storage folder (a
    // retention rule removed it). Gives how many went.
    public function pruneMissing(): int
    {
        $gone = [];
        foreach ($this->db->query('SELECT id, file FROM logs') as $row) {
            if (!is_file($this->storageFolder . '/' . $row['file'])) {
                $gone[] = (int) $row['id'];
            }
        }
        foreach (array_chunk($gone, 500) as $ids) {
            $this->inTransaction(function () use ($ids) {
                $marks = implode(',', array_fill(0, count($ids), '?'));
                $this->db->prepare("DELETE FROM logs WHERE id IN ($marks)")->execute($ids);
                $this->db->prepare("DELETE FROM logs_text WHERE rowid IN ($marks)")->execute($ids);
            });
        }
        return count($gone);
    }

    // The rows that pass $filter (user, server, verdict: exact; from, to:
    // received_at in unix seconds, inclusive; text: words the log holds),
    // newest first.
    public function find(array $filter, int $offset, int $limit): array
    {
        [$where, $values] = self::where($filter);
        $statement = $this->db->prepare('SELECT * FROM logs' . $where
            . ' ORDER BY received_at DESC, id DESC LIMIT ' . max(0, $limit) . ' OFFSET ' . max(0, $offset));
        $statement->execute($values);
        return array_map([self::class, 'typed'], $statement->fetchAll());
    }

    public function count(array $filter): int
    {
        [$where, $values] = self::where($filter);
        $statement = $this->db->prepare('SELECT count(*) FROM logs' . $where);
        $statement->execute($values);
        return (int) $statement->fetchColumn();
    }

    public function byId(int $id): ?array
    {
        $statement = $this->db->prepare('SELECT * FROM logs WHERE id = ?');
        $statement->execute([$id]);
        $row = $statement->fetch();
        return $row === false ? null : self::typed($row);
    }

    public function byFile(string $file): ?array
    {
        $id = $this->idOf($file);
        return $id === null ? null : $this->byId($id);
    }

    // Every file name the index has a row for.
    public function files(): array
    {
        return $this->db->query('SELECT file FROM logs ORDER BY file')->fetchAll(\PDO::FETCH_COLUMN);
    }

    // The count of each verdict per UTC day over the $days days that end
    // with $now's day: ['YYYY-MM-DD' => ['verdict' => n, ...], ...], oldest
    // first, every day present (an empty list for a day without logs).
    public function verdictsPerDay(int $days, int $now): array
    {
        $today = (int) floor($now / 86400) * 86400;
        $first = $today - (max(1, $days) - 1) * 86400;
        $perDay = [];
        for ($day = $first; $day <= $today; $day += 86400) {
            $perDay[gmdate('Y-m-d', $day)] = [];
        }
        $statement = $this->db->prepare("SELECT strftime('%Y-%m-%d', received_at, 'unixepoch') AS day, verdict,
            count(*) AS n FROM logs WHERE received_at >= ? AND received_at < ? GROUP BY day, verdict ORDER BY day, verdict");
        $statement->execute([$first, $today + 86400]);
        foreach ($statement as $row) {
            $perDay[$row['day']][$row['verdict']] = (int) $row['n'];
        }
        return $perDay;
    }

    // A desk's search words as FTS5 strings, each quoted, so that whatever
    // is typed (quotes, NEAR(, *, -, AND) is searched as text and is never
    // query syntax. All words must occur. Null: no words.
    private static function searchQuery(string $text): ?string
    {
        $words = preg_split('/\s+/u', trim($text), -1, PREG_SPLIT_NO_EMPTY);
        if ($words === false) {
            $words = preg_split('/\s+/', trim(LogText::fromWindows1252($text)), -1, PREG_SPLIT_NO_EMPTY);
        }
        $quoted = array_map(fn ($word) => '"' . str_replace('"', '""', $word) . '"', $words);
        return $quoted === [] ? null : implode(' ', $quoted);
    }

    private static function where(array $filter): array
    {
        $clauses = [];
        $values = [];
        foreach (['user', 'server', 'verdict'] as $exact) {
            if (isset($filter[$exact]) && $filter[$exact] !== '') {
                $clauses[] = "$exact = ?";
                $values[] = (string) $filter[$exact];
            }
        }
        foreach (['from' => '>=', 'to' => '<='] as $bound => $operator) {
            if (isset($filter[$bound]) && $filter[$bound] !== '') {
                $clauses[] = "received_at $operator ?";
                $values[] = (int) $filter[$bound];
            }
        }
        $query = self::searchQuery((string) ($filter['text'] ?? ''));
        if ($query !== null) {
            $clauses[] = 'id IN (SELECT rowid FROM logs_text WHERE logs_text MATCH ?)';
            $values[] = $query;
        }
        return [$clauses === [] ? '' : ' WHERE ' . implode(' AND ', $clauses), $values];
    }

    private static function typed(array $row): array
    {
        foreach (['id', 'received_at', 'bytes', 'lines', 'connected'] as $column) {
            $row[$column] = (int) $row[$column];
        }
        $row['verdict_line'] = $row['verdict_line'] === null ? null : (int) $row['verdict_line'];
        return $row;
    }

    private function idOf(string $file): ?int
    {
        $statement = $this->db->prepare('SELECT id FROM logs WHERE file = ?');
        $statement->execute([$file]);
        $id = $statement->fetchColumn();
        return $id === false ? null : (int) $id;
    }

    // Runs $work in a write transaction taken at once (BEGIN IMMEDIATE), so
    // that a writer waits for the busy timeout at its start rather than
    // failing when a read lock would have to become a write lock.
    private function inTransaction(callable $work): mixed
    {
        $this->db->exec('BEGIN IMMEDIATE');
        try {
            $result = $work();
            $this->db->exec('COMMIT');
            return $result;
        } catch (\Throwable $e) {
            try {
                $this->db->exec('ROLLBACK');
            } catch (\PDOException) {
                // SQLite already rolled back (a full disk, a corrupt page).
            }
            throw $e;
        }
    }
}
