<?php
// Orvex log receiver. The program's "Submit Log" sends the connection log
// as one HTTP POST to /submitlog.php?name=<user>&ip=<server>: a
// multipart/form-data body with one file part, "log" ("log.gz"), holding
// one gzip member. This script stores each log as a new file and answers
// 200 once it is stored; anything else is refused with a 4xx status (5xx
// when the fault is the server's: the reason goes to the error log).
//
// Put it behind the site's web server as /submitlog.php (server/ has an
// Apache block and an nginx server block), or run it as the router script
// of PHP's built-in server with PHP's limits raised to the receiver's:
//   php -d post_max_size=33M -d upload_max_filesize=32M -S 0.0.0.0:80 submitlog.php
// With the support desk's library in desk/ beside it, each stored log is
// then indexed and diagnosed for the desk (desk/Indexing.php).

// ---- Settings: the only place a site changes. Each can also be set ----
// ---- from the web server (Apache: SetEnv; nginx: fastcgi_param).    ----
function setting(string $name, string $default): string
{
    $value = getenv($name);
    return is_string($value) && $value !== '' ? $value : $default;
}
// The folder the logs go to: outside the web root, owned by the web
// server's user, mode 0700.
$storageFolder = setting('ORVEX_LOG_FOLDER', '/var/lib/orvex/logs');
// The largest request accepted, in bytes. PHP's post_max_size and
// upload_max_filesize must be at least this large.
$maxRequestBytes = (int) setting('ORVEX_LOG_MAX_BYTES', (string) (32 * 1024 * 1024));
// The largest log accepted once decompressed, in bytes: a small upload can
// inflate a thousand times over, and checking it costs CPU for every byte.
$maxLogBytes = (int) setting('ORVEX_LOG_MAX_INFLATED_BYTES', (string) (256 * 1024 * 1024));
// Logs are refused (507) while storing one would leave less than this
// many bytes free on the storage folder's file system; 0 turns the check
// off.
$minFreeBytes = (int) setting('ORVEX_LOG_MIN_FREE_BYTES', (string) (64 * 1024 * 1024));
// Logs one address may store per hour (an IPv6 address counts by its /64
// network, an IPv4-mapped one as its IPv4 address); refused uploads do not
// count. 0 turns the limit off. The counts are kept in the storage
// folder's subfolder .rate.
$uploadsPerHour = (int) setting('ORVEX_LOG_UPLOADS_PER_HOUR', '0');
// ---- End of settings. ----

const FIELD = 'log';
// How much compressed data is inflated at a time while the member is
// checked: at most about a thousand times as much comes out of it.
const CHECK_CHUNK = 4096;
// The user and server values go into the file name cut to this length.
const NAME_PART_CHARS = 64;
const HOUR_SECONDS = 3600;

function answer(int $status, string $text, array $headers = []): never
{
    sendAnswer($status, $text, $headers);
    exit;
}

// Sends the whole answer now, so that the sender has it while the script
// goes on (under php-fpm the request ends for the sender here).
function sendAnswer(int $status, string $text, array $headers = []): void
{
    http_response_code($status);
    header('Content-Type: text/plain; charset=utf-8');
    header('Content-Length: ' . (strlen($text) + 1));
    foreach ($headers as $header) {
        header($header);
    }
    echo $text, "\n";
    while (ob_get_level() > 0) {
        ob_end_flush();
    }
    flush();
    if (function_exists('fastcgi_finish_request')) {
        fastcgi_finish_request();
    }
}

function serverFault(int $status, string $reason, string $text = 'The log cannot be stored.'): never
{
    error_log("submitlog: $reason");
    answer($status, $text);
}

// Whether $path holds exactly one complete gzip member (checked to its
// CRC-32 and length), nothing before it and nothing after it: 'yes', 'no',
// or 'too large' once more than $maxInflated bytes came out of it. Stops
// there, so the work is bounded by the bytes received and by that limit.
function checkGzipMember(string $path, int $maxInflated): string
{
    $file = fopen($path, 'rb');
    if ($file === false) {
        return 'no';
    }
    if (fread($file, 2) !== "\x1f\x8b") {
        fclose($file);
        return 'no';
    }
    rewind($file);
    $inflate = inflate_init(ZLIB_ENCODING_GZIP);
    $size = 0;
    $inflated = 0;
    $ended = false;
    while (!$ended && ($chunk = fread($file, CHECK_CHUNK)) !== false && $chunk !== '') {
        $size += strlen($chunk);
        $out = @inflate_add($inflate, $chunk, ZLIB_SYNC_FLUSH);
        if ($out === false) {
            fclose($file);
            return 'no';
        }
        $inflated += strlen($out);
        if ($inflated > $maxInflated) {
            fclose($file);
            return 'too large';
        }
        $ended = inflate_get_status($inflate) === ZLIB_STREAM_END;
    }
    $rest = fread($file, 1);
    fclose($file);
    return $ended && $rest === '' && inflate_get_read_len($inflate) === $size ? 'yes' : 'no';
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

// The key an address is counted by: an IPv4 address as itself, also when
// a dual-stack listener hands it over IPv4-mapped (::ffff:a.b.c.d); an
// IPv6 address by its /64 network.
function addressKey(string $address): string
{
    $packed = @inet_pton($address);
    if ($packed === false || strlen($packed) === 4) {
        return $packed === false ? $address : $packed;
    }
    $mapped = str_starts_with($packed, str_repeat("\0", 10) . "\xFF\xFF");
    return $mapped ? substr($packed, 12) : substr($packed, 0, 8);
}

// Runs $change on the times of the last hour's stored uploads of the
// sender's address and keeps the times it gives. The times are kept per
// address in one small file, locked while it is read and rewritten, so
// concurrent requests count exactly. Gives $change's second value, or null
// when the counts cannot be kept (the limit is then not applied).
function changeUploadTimes(string $folder, string $address, callable $change): mixed
{
    $rateFolder = "$folder/.rate";
    if (!is_dir($rateFolder) && !@mkdir($rateFolder, 0700) && !is_dir($rateFolder)) {
        error_log("submitlog: cannot make $rateFolder; the upload limit is not applied");
        return null;
    }
    $file = @fopen("$rateFolder/" . hash('sha256', addressKey($address)), 'c+b');
    if ($file === false || !flock($file, LOCK_EX)) {
        error_log("submitlog: cannot keep upload counts in $rateFolder; the upload limit is not applied");
        return null;
    }
    $now = time();
    $times = array_values(array_filter(
        array_map('intval', explode(' ', trim(stream_get_contents($file)))),
        fn ($time) => $time > $now - HOUR_SECONDS
    ));
    [$changed, $result] = $change($times, $now);
    ftruncate($file, 0);
    rewind($file);
    fwrite($file, implode(' ', $changed));
    flock($file, LOCK_UN);
    fclose($file);
    return $result;
}

// Takes one of the sender's hourly allowance for this upload. Gives the
// seconds until the sender may upload again (0: taken). The allowance
// counts stored logs only: an upload refused after this (by the checks
// below or the site's own faults, such as a full disk) gives its share
// back when the script ends, so refusals never use up the hour.
function takeUploadAllowance(string $folder, string $address, int $perHour): int
{
    $takenAt = null;
    $wait = changeUploadTimes($folder, $address, function (array $times, int $now) use ($perHour, &$takenAt) {
        if (count($times) >= $perHour) {
            return [$times, max(1, $times[count($times) - $perHour] + HOUR_SECONDS - $now)];
        }
        $takenAt = $now;
        return [[...$times, $now], 0];
    });
    if ($takenAt !== null) {
        register_shutdown_function(function () use ($folder, $address, $takenAt) {
            if (!logStored()) {
                changeUploadTimes($folder, $address, function (array $times) use ($takenAt) {
                    $mine = array_search($takenAt, $times, true);
                    if ($mine !== false) {
                        array_splice($times, $mine, 1);
                    }
                    return [$times, null];
                });
            }
        });
    }
    return (int) $wait;
}

// Whether this request stored its log; set once, when it did.
function logStored(bool $now = false): bool
{
    static $stored = false;
    return $stored = $stored || $now;
}

// Stores the uploaded file under a new name in the storage folder, readable
// by the web server's user only: first under a temporary name, then linked
// to its final name, which never replaces an existing file. Gives the final
// name, or null; nothing of the attempt is left behind on failure.
function store(string $uploaded, string $folder, string $stem): ?string
{
    $temporary = $folder . '/.incoming-' . bin2hex(random_bytes(8)) . '.tmp';
    // move_uploaded_file gives the file 0666 less the umask.
    $umask = umask(0077);
    $moved = move_uploaded_file($uploaded, $temporary);
    umask($umask);
    // A move across file systems copies, and a copy that ran out of space
    // leaves part of the file.
    if (!$moved || !chmod($temporary, 0600)) {
        @unlink($temporary);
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
    answer(405, 'Only POST is accepted.', ['Allow: POST']);
}
$length = $_SERVER['CONTENT_LENGTH'] ?? '';
if ($length === '' || !ctype_digit($length)) {
    answer(411, 'A Content-Length is required.');
}
if ((int) $length > $maxRequestBytes) {
    answer(413, 'The log is too large.');
}
if ($uploadsPerHour > 0 && is_dir($storageFolder)) {
    $wait = takeUploadAllowance($storageFolder, (string) ($_SERVER['REMOTE_ADDR'] ?? ''), $uploadsPerHour);
    if ($wait > 0) {
        answer(429, 'Too many logs from this address; try again later.', ["Retry-After: $wait"]);
    }
}
$file = $_FILES[FIELD] ?? null;
if ($file === null && (int) $length > 0 && empty($_POST)) {
    // PHP refuses a body over its own post_max_size before this script runs.
    $phpLimit = ini_parse_quantity(ini_get('post_max_size'));
    if ($phpLimit > 0 && (int) $length > $phpLimit) {
        answer(413, 'The log is too large.');
    }
}
if (!is_array($file) || !is_string($file['tmp_name'] ?? null) || !is_int($file['error'] ?? null)) {
    answer(400, 'The form has no log file.');
}
switch ($file['error']) {
    case UPLOAD_ERR_OK:
        break;
    case UPLOAD_ERR_INI_SIZE:
    case UPLOAD_ERR_FORM_SIZE:
        answer(413, 'The log is too large.');
    // The sender's faults: a body cut short, a part without a file.
    case UPLOAD_ERR_PARTIAL:
    case UPLOAD_ERR_NO_FILE:
        answer(400, 'The log file did not arrive whole.');
    // UPLOAD_ERR_NO_TMP_DIR, UPLOAD_ERR_CANT_WRITE (PHP's upload folder is
    // full or not writable), UPLOAD_ERR_EXTENSION: the server's faults.
    default:
        serverFault(500, "PHP could not take in an upload (upload error {$file['error']}); check upload_tmp_dir "
            . '(' . (ini_get('upload_tmp_dir') ?: sys_get_temp_dir()) . ') and its free space');
}
if (!is_uploaded_file($file['tmp_name'])) {
    answer(400, 'The log file did not arrive whole.');
}
$member = checkGzipMember($file['tmp_name'], $maxLogBytes);
if ($member === 'too large') {
    answer(413, 'The log is too large once decompressed.');
}
if ($member !== 'yes') {
    answer(400, 'The log file is not one gzip member.');
}
if (!is_dir($storageFolder) || !is_writable($storageFolder)) {
    serverFault(500, "the storage folder $storageFolder is missing or not writable");
}
$free = @disk_free_space($storageFolder);
if ($minFreeBytes > 0 && $free !== false && $free - $file['size'] < $minFreeBytes) {
    serverFault(507, sprintf('the storage folder %s has %.0f bytes free, under the floor of %d bytes; log refused',
        $storageFolder, $free, $minFreeBytes), 'The log server has no room for the log.');
}
$receivedAt = time();
$user = safeNamePart($_GET['name'] ?? '');
$server = safeNamePart($_GET['ip'] ?? '');
$stored = store($file['tmp_name'], $storageFolder, gmdate('Ymd\THis\Z', $receivedAt) . "_{$user}_{$server}");
if ($stored === null) {
    serverFault(500, "could not store a log in $storageFolder");
}
logStored(true);
// The support desk's index (desk/ beside this script, when a site installed
// it): the log is stored and answered first, so that neither indexing nor
// the desk's webhook can fail the upload or hold up its answer.
$indexing = __DIR__ . '/desk/Indexing.php';
if (!is_file($indexing)) {
    answer(200, 'Stored.');
}
ignore_user_abort(true);
sendAnswer(200, 'Stored.');
try {
    require_once $indexing;
    \Orvex\Desk\indexStoredLog($storageFolder, $stored, $user, $server, (string) ($_SERVER['REMOTE_ADDR'] ?? ''),
        $receivedAt);
} catch (\Throwable $e) {
    error_log("submitlog: $stored is stored but not indexed: {$e->getMessage()}");
}
