<?php
// The desk's command line, beside the receiver:
//   php orvex-logs.php diagnose FILE...   one JSON object per file (a stored
//                                         .log.gz or a plain text log):
//                                         file, verdict, title, line, text
// Exit code 0 when every file was read, 1 when one was not, 2 for a wrong
// command line.

require __DIR__ . '/desk/autoload.php';

use Orvex\Desk\Diagnosis;
use Orvex\Desk\LogText;

const USAGE = "usage: php orvex-logs.php diagnose FILE...\n";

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
fwrite(STDERR, USAGE);
exit(2);
