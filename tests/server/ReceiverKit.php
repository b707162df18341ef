<?php
// What the receiver's tests and its load run share: the request the
// program sends, raw HTTP over 127.0.0.1, and looking at folders.

const BOUNDARY = '-------------------ba323bdb35f09a8c8b03ab727ad6f4be';
// How long a server may take to start or answer on a busy machine.
const PATIENCE_SECONDS = 60;

$failures = 0;

function check(bool $ok, string $what): void
{
    global $failures;
    if (!$ok) {
        $failures++;
        fwrite(STDERR, "FAILED: $what\n");
    }
}

// Ends the test: exit code 0 when every check passed.
function finish(string $what): void
{
    global $failures;
    if ($failures > 0) {
        fwrite(STDERR, "$what: $failures checks failed\n");
        exit(1);
    }
    echo "$what: every check passed\n";
    exit(0);
}

function listFiles(string $folder): array
{
    $found = [];
    $items = new RecursiveIteratorIterator(
        new RecursiveDirectoryIterator($folder, FilesystemIterator::SKIP_DOTS),
        RecursiveIteratorIterator::SELF_FIRST
    );
    foreach ($items as $item) {
        $found[] = substr($item->getPathname(), strlen($folder) + 1);
    }
    sort($found);
    return $found;
}

// Every file of a folder with its contents and mode, to tell later that
// none of them changed; the receiver's upload counts (.rate) and the
// desk's index (.index.sqlite and its journal files) left out.
function snapshot(string $folder): array
{
    $files = [];
    foreach (listFiles($folder) as $name) {
        if (is_file("$folder/$name") && !str_starts_with($name, '.rate/') && !str_starts_with($name, '.index.sqlite')) {
            clearstatcache(true, "$folder/$name");
            $files[$name] = [hash_file('sha256', "$folder/$name"), fileperms("$folder/$name") & 0777];
        }
    }
    return $files;
}

function removeTree(string $folder): void
{
    if (!is_dir($folder)) {
        return;
    }
    $items = new RecursiveIteratorIterator(
        new RecursiveDirectoryIterator($folder, FilesystemIterator::SKIP_DOTS),
        RecursiveIteratorIterator::CHILD_FIRST
    );
    foreach ($items as $item) {
        $item->isDir() ? rmdir($item->getPathname()) : unlink($item->getPathname());
    }
    rmdir($folder);
}

// The body the program sends around a file part.
function form(string $part): string
{
    return '--' . BOUNDARY . "\r\n"
        . "content-disposition: form-data; name=\"log\"; filename=\"log.gz\"\r\n"
        . "content-type: application/octet-stream\r\n"
        . "content-transfer-encoding: binary\r\n\r\n"
        . $part . "\r\n--" . BOUNDARY . "--\r\n";
}

function post(string $target, string $body, string $contentType = null): string
{
    $contentType ??= 'multipart/form-data, boundary=' . BOUNDARY;
    return "POST $target HTTP/1.0\r\nContent-type: $contentType\r\nHost: 127.0.0.1\r\n"
        . 'Content-Length: ' . strlen($body) . "\r\nUser-Agent: OrvexGUI\r\n\r\n" . $body;
}

function statusOf(string $answer): int
{
    return preg_match('#^HTTP/1\.[01] (\d{3})#', $answer, $m) ? (int) $m[1] : 0;
}

// Sends one raw request and gives the status code of the answer (0: none).
function send(int $port, string $request): int
{
    return sendAll($port, [$request])[0];
}

// Sends the requests at once, each on its own connection, and gives the
// status code of each answer (0: none), in the same order.
function sendAll(int $port, array $requests): array
{
    return exchange($port, $requests, max(1, count($requests)))[0];
}

// Sends each request on its own connection, at most $connections at a
// time, the next as soon as one was answered. Gives the status code of
// each answer (0: none) and the seconds it took from connecting, both in
// the order of the requests. Gives up once nothing moved for
// PATIENCE_SECONDS.
function exchange(int $port, array $requests, int $connections): array
{
    $statuses = array_fill_keys(array_keys($requests), 0);
    $seconds = $statuses;
    $waiting = array_keys($requests);
    $open = [];
    $lastMove = microtime(true);
    while (($waiting !== [] || $open !== []) && microtime(true) - $lastMove < PATIENCE_SECONDS) {
        while (count($open) < $connections && $waiting !== []) {
            $i = array_shift($waiting);
            $socket = stream_socket_client("tcp://127.0.0.1:$port", $errno, $error, PATIENCE_SECONDS);
            if ($socket !== false) {
                stream_set_blocking($socket, false);
                $open[$i] = ['socket' => $socket, 'out' => $requests[$i], 'in' => '', 'since' => microtime(true)];
            }
        }
        $read = [];
        $write = [];
        foreach ($open as $i => $c) {
            $c['out'] === '' ? $read[$i] = $c['socket'] : $write[$i] = $c['socket'];
        }
        $none = null;
        if ($open === [] || stream_select($read, $write, $none, 1) === false) {
            continue;
        }
        foreach ($write as $i => $socket) {
            // A server that answers before it read the whole body may close.
            $sent = @fwrite($socket, $open[$i]['out']);
            $open[$i]['out'] = $sent === false ? '' : substr($open[$i]['out'], $sent);
            $lastMove = microtime(true);
        }
        foreach ($read as $i => $socket) {
            $chunk = fread($socket, 65536);
            $lastMove = microtime(true);
            if ($chunk !== '' && $chunk !== false) {
                $open[$i]['in'] .= $chunk;
                continue;
            }
            $statuses[$i] = statusOf($open[$i]['in']);
            $seconds[$i] = microtime(true) - $open[$i]['since'];
            fclose($socket);
            unset($open[$i]);
        }
    }
    foreach ($open as $c) {
        fclose($c['socket']);
    }
    return [$statuses, $seconds];
}

// Sends one raw request from the local address $source (127.0.0.2, ...)
// to $host (127.0.0.1, [::1]) and gives the status code of the answer
// (0: none).
function sendFrom(string $source, string $host, int $port, string $request): int
{
    $context = stream_context_create(['socket' => ['bindto' => "$source:0"]]);
    $socket = @stream_socket_client("tcp://$host:$port", $errno, $error, PATIENCE_SECONDS, STREAM_CLIENT_CONNECT, $context);
    if ($socket === false) {
        fwrite(STDERR, "cannot connect from $source to $host:$port: $error\n");
        return 0;
    }
    stream_set_timeout($socket, PATIENCE_SECONDS);
    fwrite($socket, $request);
    $answer = stream_get_contents($socket);
    fclose($socket);
    return statusOf((string) $answer);
}

// A port nobody listens on now.
function freePort(): int
{
    $probe = stream_socket_server('tcp://127.0.0.1:0');
    $port = (int) substr(strrchr(stream_socket_get_name($probe, false), ':'), 1);
    fclose($probe);
    return $port;
}

// Waits until $ready() holds while the server process runs, within
// PATIENCE_SECONDS. Gives whether it did.
function waitFor(callable $ready, $process): bool
{
    $deadline = time() + PATIENCE_SECONDS;
    while (time() < $deadline && proc_get_status($process)['running']) {
        if ($ready()) {
            return true;
        }
        usleep(100000);
    }
    return false;
}

function accepts(int $port): bool
{
    $socket = @stream_socket_client("tcp://127.0.0.1:$port", $errno, $error, 1);
    if ($socket === false) {
        return false;
    }
    fclose($socket);
    return true;
}
