<?php
// Orvex log receiver. The program's "Submit Log" sends the connection log
// as one HTTP POST to /submitlog.php?name=<user>&ip=<server>: a
// multipart/form-data body with one file part, "log" ("log.gz"), holding
// one gzip member. This script stores each log as a new file and answers
// 200 once it is stored; anything else is refused with a 4xx status (5xx
// when the log could not be stored).
//
// Put it behind the site's web server as /submitlog.php (or run it as the
// router script of PHP's built-in server: php -S 0.0.0.0:80 submitlog.php).

// ---- Settings: the only place a site changes. ----
// The folder the logs go to: outside the web root, writable by the web
// server's user.
$storageFolder = getenv('ORVEX_LOG_FOLDER') ?: '/var/lib/orvex/logs';
// The largest request accepted, in bytes. PHP's post_max_size and
// upload_max_filesize must be at least this large.
$maxRequestBytes = (int) (getenv('ORVEX_LOG_MAX_BYTES') ?: 32 * 1024 * 1024);
// ---- End of settings. ----

const FIELD = 'log';
// How much compressed data is inflated at a time while the member is
// checked: at most about a thousand times as much comes out of it.
const CHECK_CHUNK = 4096;
// The user and server values go into the file name cut to this length.
const NAME_PART_CHARS = 64;

function answer(int $status, string $text): void
{
    http_response_code($status);
    header('Content-Type: text/plain; charset=utf-8');
    echo $text, "\n";
    exit;
}

// True when $path holds exactly one complete gzip member (checked to its
// CRC-32 and length), nothing before it and nothing after it.
function isOneGzipMember(string $path): bool
{
    $file = fopen($path, 'rb');
    if ($file === false) {
        return false;
    }
    if (fread($file, 2) !== "\x1f\x8b") {
        fclose($file);
        return false;
    }
    rewind($file);
    $inflate = inflate_init(ZLIB_ENCODING_GZIP);
    $size = 0;
    $ended = false;
    while (!$ended && ($chunk = fread($file, CHECK_CHUNK)) !== false && $chunk !== '') {
        $size += strlen($chunk);
        if (@inflate_add($inflate, $chunk, ZLIB_SYNC_FLUSH) === false) {
            fclose($file);
            return false;
        }
        $ended = inflate_get_status($inflate) === ZLIB_STREAM_END;
    }
    $rest = fread($file, 1);
    fclose($file);
    return $ended && $rest === '' && inflate_get_read_len($inflate) === $size;
}

// A request value reduced to characters that are safe in a file name on
// any system: letters, digits, '.', '-', '_' and '@'; everything else
// becomes '_'.
function safeNamePart($value): string
{
    $text = is_string($value) ? $value : '';
    $safe = preg_replace('/[^A-Za-z0-9._@-]/', '_', substr($text, 0, NAME_PART_CHARS));
    return $safe === '' ? '_' : $safe;
}

// Stores the uploaded file under a new name in the storage folder: first
// under a temporary name, then linked to its final name, which never
// replaces an existing file. Gives the final name, or null.
function store(string $uploaded, string $folder, string $stem): ?string
{
    $temporary = $folder . '/.incoming-' . bin2hex(random_bytes(8)) . '.tmp';
    if (!move_uploaded_file($uploaded, $temporary)) {
        return null;
    }
    for ($attempt = 0; $attempt < 1000; $attempt++) {
        $name = $stem . ($attempt === 0 ? '' : '-' . $attempt) . '.log.gz';
        if (@link($temporary, $folder . '/' . $name)) {
            unlink($temporary);
            return $name;
        }
        if (!file_exists($folder . '/' . $name)) {
            break;
        }
    }
    unlink($temporary);
    return null;
}

if (($_SERVER['REQUEST_METHOD'] ?? '') !== 'POST') {
    header('Allow: POST');
    answer(405, 'Only POST is accepted.');
}
$length = $_SERVER['CONTENT_LENGTH'] ?? '';
if ($length === '' || !ctype_digit($length)) {
    answer(411, 'A Content-Length is required.');
}
if ((int) $length > $maxRequestBytes) {
    answer(413, 'The log is too large.');
}
$file = $_FILES[FIELD] ?? null;
if ($file === null && (int) $length > 0 && empty($_POST)) {
    // PHP refuses a body over its own post_max_size before this script runs.
    $phpLimit = ini_parse_quantity(ini_get('post_max_size'));
    if ($phpLimit > 0 && (int) $length > $phpLimit) {
        answer(413, 'The log is too large.');
    }
}
if (!is_array($file) || !is_string($file['tmp_name'] ?? null)) {
    answer(400, 'The form has no log file.');
}
if ($file['error'] === UPLOAD_ERR_INI_SIZE || $file['error'] === UPLOAD_ERR_FORM_SIZE) {
    answer(413, 'The log is too large.');
}
if ($file['error'] !== UPLOAD_ERR_OK || !is_uploaded_file($file['tmp_name'])) {
    answer(400, 'The log file did not arrive whole.');
}
if (!isOneGzipMember($file['tmp_name'])) {
    answer(400, 'The log file is not one gzip member.');
}
if (!is_dir($storageFolder) || !is_writable($storageFolder)) {
    error_log("submitlog: the storage folder $storageFolder is missing or not writable");
    answer(500, 'The log cannot be stored.');
}
$stem = gmdate('Ymd\THis\Z') . '_' . safeNamePart($_GET['name'] ?? '') . '_' . safeNamePart($_GET['ip'] ?? '');
$stored = store($file['tmp_name'], $storageFolder, $stem);
if ($stored === null) {
    error_log("submitlog: could not store a log in $storageFolder");
    answer(500, 'The log cannot be stored.');
}
answer(200, 'Stored.');
