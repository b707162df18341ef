<?php
// The desk's command line, beside the receiver:
//   php orvex-logs.php reindex [FOLDER]   rebuilds the index of the storage
//                                         folder (default ORVEX_LOG_FOLDER)
//                                         from its *.log.gz and removes rows
//                                         whose file is gone; prints counts
//   php orvex-logs.php prune [FOLDER]     only removes the rows whose file
//                                         is gone (after a retention run)
//   php orvex-logs.php diagnose FILE...   one JSON object per file (a stored
//                                         .log.gz or a plain text log):
//                                         file, verdict, title, line, text
// Run reindex and prune as the storage folder's owner (the web server's
// user), so that the receiver can go on writing the index. Exit code 0
// when every file was read, 1 when one was not, 2 for a wrong command line.

require __DIR__ . '/desk/autoload.php';

use Orvex\Desk\Diagnosis;
use Orvex\Desk\LogIndex;
use Orvex\Desk\LogText;
use Orvex\Desk\Reindex;

const USAGE = "usage: php orvex-logs.php reindex [FOLDER] | prune [FOLDER] | diagnose FILE...\n";

// The storage folder named, else the receiver's setting; refused when it
// is missing, or when root would leave index files the web server's user
// cannot write.
function storageFolder(array $arguments): string
{
    $env = getenv('ORVEX_LOG_FOLDER');
    $folder = $arguments[0] ?? (is_string($env) && $env !== '' ? $env : '/var/lib/orvex/logs');
    if (!is_dir($folder)) {
        fwrite(STDERR, "orvex-logs: $folder is not a folder\n");
        exit(1);
    }
    $owner = fileowner($folder);
    if (posix_geteuid() === 0 && $owner !== 0) {
        $name = posix_getpwuid($owner)['name'] ?? $owner;
        fwrite(STDERR, "orvex-logs: run this as the owner of $folder: runuser -u $name -- php " . implode(' ', $GLOBALS['argv']) . "\n");
        exit(1);
    }
    return $folder;
}

function reindex(string $folder): int
{
    $counts = Reindex::run($folder);
    foreach ($counts['failed'] as $file => $reason) {
        fwrite(STDERR, "orvex-logs: $file not indexed: $reason\n");
    }
    printf("%s: %d added, %d updated, %d not readable, %d rows of removed files pruned\n", $folder,
        $counts['added'], $counts['updated'], count($counts['failed']), $counts['pruned']);
    return $counts['failed'] === [] ? 0 : 1;
}

function diagnoseFiles(array $files): int
{
    $code = 0;
    foreach ($files as $file) {
        try {
            $found = Diagnosis::diagnose(LogText::lines(LogText::readAnyFile($file)));
            $found = ['file' => $file, 'verdict' => $found['verdict'], 'title' => $found['title'],
                'line' => $found['line'], 'text' => $found['text']];
            echo json_encode($found, JSON_UNESCAPED_SLASHES | JSON_UNESCAPED_UNICODE | JSON_INVALID_UTF8_SUBSTITUTE), "\n";
        } catch (\RuntimeException $e) {
            fwrite(STDERR, "orvex-logs: {$e->getMessage()}\n");
            $code = 1;
        }
    }
    return $code;
}

$command = $argv[1] ?? '';
$arguments = array_slice($argv, 2);
if ($command === 'diagnose' && $arguments !== []) {
    exit(diagnoseFiles($arguments));
}
if ($command === 'reindex' && count($arguments) <= 1) {
    exit(reindex(storageFolder($arguments)));
}
if ($command === 'prune' && count($arguments) <= 1) {
    $folder = storageFolder($arguments);
    printf("%s: %d rows of removed files pruned\n", $folder, LogIndex::open($folder)->pruneMissing());
    exit(0);
}
fwrite(STDERR, USAGE);
exit(2);
