<?php
// Rebuilds the index from the storage folder: every *.log.gz read again
// (its facts and diagnosis made anew, with the rules of now), rows whose
// file is gone removed. A file that has a row keeps the row's time, names
// and sender; one without takes time and names from its file name
// (StoredName), as the sender's address is in no file.

namespace Orvex\Desk;

final class Reindex
{
    // ['added' => n, 'updated' => n, 'failed' => [file => reason], 'pruned' => n].
    public static function run(string $storageFolder): array
    {
        $index = LogIndex::open($storageFolder);
        $counts = ['added' => 0, 'updated' => 0, 'failed' => [], 'pruned' => 0];
        foreach (self::storedFiles($storageFolder) as $file) {
            $known = $index->byFile($file);
            [$receivedAt, $user, $server] = $known === null ? self::fromName($storageFolder, $file)
                : [$known['received_at'], $known['user'], $known['server']];
            try {
                [$row, $text] = LogRecord::read($storageFolder, $file, $user, $server, $known['sender'] ?? '', $receivedAt);
                $index->add($row, $text);
                $counts[$known === null ? 'added' : 'updated']++;
            } catch (\RuntimeException $e) {
                $counts['failed'][$file] = $e->getMessage();
            }
        }
        $counts['pruned'] = $index->pruneMissing();
        return $counts;
    }

    // The stored logs' names, oldest first (the receiver's names sort by
    // time), so that a rebuilt index numbers them in the order they came.
    private static function storedFiles(string $storageFolder): array
    {
        $files = [];
        foreach (new \DirectoryIterator($storageFolder) as $item) {
            if ($item->isFile() && str_ends_with($item->getFilename(), '.log.gz')) {
                $files[] = $item->getFilename();
            }
        }
        sort($files, SORT_STRING);
        return $files;
    }

    // A name the receiver did not give (a log copied in by hand) counts from
    // its file's time, with no names.
    private static function fromName(string $storageFolder, string $file): array
    {
        return StoredName::parse($file) ?? [(int) filemtime("$storageFolder/$file"), '_', '_'];
    }
}
