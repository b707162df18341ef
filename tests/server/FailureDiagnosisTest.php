<?php
// The desk's diagnosis of real failure logs: failure_logs makes, on
// 127.0.0.1, the log the program submits for each failure a desk meets
// most (tests/connection/openvpn/FailureSite.cpp), with Debian's openvpn
// or with the client for Windows under wine; `php server/orvex-logs.php
// diagnose` must give each the verdict of its row, decided by the first
// line that holds the row's phrase. The failures no loopback site can
// make (a challenge, an old server, Windows' adapters and routes) are
// small logs written from the failure note's phrases, marked as such.
//   php tests/server/FailureDiagnosisTest.php linux|wine FAILURE_LOGS
// Exit code 0: all passed; 77: the servers cannot run here (root and
// /dev/net/tun), after the written rows passed.

require __DIR__ . '/ReceiverKit.php';

const CLI = __DIR__ . '/../../server/orvex-logs.php';

// [case, client, verdict, phrase of the deciding line]. The phrases are
// what OpenVPN 2.6.14 printed here; where a client printed other text than
// the failure note, the row says so.
const REAL_ROWS = [
    ['WrongPassword', 'linux', 'wrong-credentials', 'AUTH: Received control message: AUTH_FAILED'],
    ['WrongPassword', 'wine', 'wrong-credentials', 'AUTH: Received control message: AUTH_FAILED'],
    // Linux reports the port-unreachable answer; the note knows Windows'
    // "read UDP: Unknown error (code=10054)".
    ['UdpNoServer', 'linux', 'port-closed', 'read UDPv4 [ECONNREFUSED]: Connection refused'],
    // wine reports nothing of it: the hand-shake window (10 s in the
    // template under wine) runs out, as behind a network that drops UDP.
    ['UdpNoServer', 'wine', 'server-not-answering', 'TLS Error: TLS key negotiation failed to occur within 10 seconds'],
    ['UdpUnanswered', 'linux', 'server-not-answering', 'TLS Error: TLS key negotiation failed to occur within 1 seconds'],
    // 2.6.14 ends it with "SIGUSR1[connection failed(soft),connection-failed]",
    // not the note's "...,init_instance]".
    ['TcpNoServer', 'linux', 'port-closed', 'TCP: connect to [AF_INET]127.0.0.1:'],
    ['TcpClosedByServer', 'linux', 'reset-by-server', 'Connection reset, restarting [0]'],
    ['TcpClosedByServer', 'wine', 'reset-by-server', 'Connection reset, restarting [0]'],
    ['NameNotResolved', 'linux', 'name-not-resolved', 'RESOLVE: Cannot resolve host address: nosuch.invalid:'],
    ['NameNotResolved', 'wine', 'name-not-resolved', 'RESOLVE: Cannot resolve host address: nosuch.invalid:'],
    ['ServerCertificateExpired', 'linux', 'certificate-dates', 'VERIFY ERROR: depth=0, error=certificate has expired: CN=server'],
    ['ServerCertificateExpired', 'wine', 'certificate-dates', 'VERIFY ERROR: depth=0, error=certificate has expired: CN=server'],
    // The client checking a server's SHA-1 signature says it this way; the
    // note's "ca md too weak" is a weak certificate of the client's own.
    ['ServerCertificateSha1Signed', 'linux', 'weak-certificate', 'VERIFY ERROR: depth=0, error=CA signature digest algorithm too weak'],
    ['ServerCertificateSha1Signed', 'wine', 'weak-certificate', 'VERIFY ERROR: depth=0, error=CA signature digest algorithm too weak'],
    ['NoSharedCipher', 'linux', 'no-shared-cipher', 'AUTH_FAILED,Data channel cipher negotiation failed (no shared cipher)'],
    ['NoSharedCipher', 'wine', 'no-shared-cipher', 'AUTH_FAILED,Data channel cipher negotiation failed (no shared cipher)'],
    ['UnknownTemplateOption', 'linux', 'configuration-error', 'Options error: Unrecognized option or missing or extra parameter(s) in '],
    ['UnknownTemplateOption', 'wine', 'configuration-error', 'Options error: Unrecognized option or missing or extra parameter(s) in '],
    ['ConnectedThenDisconnected', 'linux', 'connected', 'Initialization Sequence Completed'],
    ['ConnectedThenDisconnected', 'wine', 'connected', 'Initialization Sequence Completed'],
    ['ServerSilentWhileConnected', 'linux', 'keepalive-lost', '[server] Inactivity timeout (--ping-restart), restarting'],
    ['ServerSilentWhileConnected', 'wine', 'keepalive-lost', '[server] Inactivity timeout (--ping-restart), restarting'],
];

// Written from the failure note's phrases, not taken from a run: name =>
// [verdict, OpenVPN's lines], the line that must decide marked with "> ".
// Each is framed as the program on Windows submits it.
const WRITTEN_ROWS = [
    'challenge needed' => ['challenge-needed', <<<'LOG'
        > 2026-12-16 09:00:03 AUTH: Received control message: AUTH_FAILED,CRV1:R,E:Zm9v:YWxpY2U=:Enter the code from your app
        2026-12-16 09:00:03 SIGTERM[soft,auth-failure] received, process exiting
        LOG],
    'Windows reports the closed UDP port' => ['port-closed', <<<'LOG'
        > 2026-12-16 09:00:01 read UDP: Unknown error (code=10054)
        2026-12-16 09:00:11 TLS Error: TLS key negotiation failed to occur within 10 seconds (check your network connectivity)
        LOG],
    'old server cipher' => ['old-server-cipher', <<<'LOG'
        > 2026-12-16 09:00:03 OPTIONS ERROR: failed to negotiate cipher with server.  Add the server's cipher ('AES-256-CBC') to --data-ciphers (currently 'AES-256-GCM:AES-128-GCM:CHACHA20-POLY1305') if you want to connect to this server.
        2026-12-16 09:00:03 ERROR: Failed to apply push options
        LOG],
    'adapter in use' => ['adapter-unavailable', <<<'LOG'
        > 2026-12-16 09:00:03 All TAP-Windows adapters on this system are currently in use or disabled.
        2026-12-16 09:00:03 Exiting due to fatal error
        LOG],
    'route change denied' => ['network-change-denied', <<<'LOG'
        > 2026-12-16 09:00:04 ROUTE: route addition failed using CreateIpForwardEntry: Access is denied.   [status=5 if_index=12]
        2026-12-16 09:00:04 Initialization Sequence Completed With Errors ( see https://community.openvpn.net/openvpn/wiki/ErrorsDuringInitialization )
        LOG],
    'connected with broken routes' => ['connected-broken-routes', <<<'LOG'
        > 2026-12-16 09:00:04 Initialization Sequence Completed With Errors ( see https://community.openvpn.net/openvpn/wiki/ErrorsDuringInitialization )
        LOG],
    'compression mismatch' => ['compression-mismatch', <<<'LOG'
        2026-12-16 09:00:04 Initialization Sequence Completed
        > 2026-12-16 09:00:05 Bad compression stub decompression header byte: 42
        LOG],
];

// The log box's text as the program on Windows submits it: its own lines
// around OpenVPN's, CR LF line ends.
function asSubmitted(array $openVpnLines): string
{
    $lines = array_merge(
        ['CLICK connect button with name=Office proto=UDP ip=vpn.example.org user=alice',
         'Run command "C:\\Program Files\\Orvex\\openorvex.exe" --service "Orvex.Office.Exit" 0 --config "Office.ovpn"',
         '2026-12-16 09:00:00 OpenVPN 2.6.14 x86_64-w64-mingw32 [SSL (OpenSSL)] [AEAD] [DCO]'],
        $openVpnLines,
        ['Disconnected']
    );
    return implode("\r\n", $lines) . "\r\n";
}

// The verdict of each file, by its path.
function diagnose(array $files): array
{
    $out = [];
    exec(escapeshellarg(PHP_BINARY) . ' ' . escapeshellarg(CLI) . ' diagnose ' . implode(' ', array_map('escapeshellarg', $files)), $out, $status);
    check($status === 0, "orvex-logs.php diagnose ended with $status");
    $verdicts = [];
    foreach ($out as $line) {
        $verdict = json_decode($line, true);
        check(is_array($verdict), "diagnose printed a line that is no JSON object: $line");
        if (is_array($verdict)) {
            $verdicts[$verdict['file']] = $verdict;
        }
    }
    return $verdicts;
}

// The verdict must be the row's, decided by the first line that holds the
// phrase.
function checkRow(string $what, string $log, ?array $verdict, string $expected, string $phrase): void
{
    if ($verdict === null) {
        check(false, "$what: no diagnosis");
        return;
    }
    $lines = preg_split('/\r\n/', rtrim($log, "\r\n"));
    $first = null;
    foreach ($lines as $i => $line) {
        if (str_contains($line, $phrase)) {
            $first = $i + 1;
            break;
        }
    }
    $got = "{$verdict['verdict']} at line " . var_export($verdict['line'], true) . ": " . var_export($verdict['text'], true);
    check($first !== null, "$what: no line holds \"$phrase\"\n$log");
    check($verdict['verdict'] === $expected, "$what: verdict $expected expected, got $got\n$log");
    check($verdict['line'] === $first && $verdict['text'] === ($lines[$first - 1] ?? null),
        "$what: line $first expected to decide, got $got");
}

// Runs failure_logs and gives its exit code; the logs land in $folder.
function makeLogs(string $generator, string $client, string $folder, array &$made): int
{
    $out = [];
    exec(escapeshellarg($generator) . ' ' . escapeshellarg($client) . ' ' . escapeshellarg($folder), $out, $status);
    $made = $out;
    return $status;
}

if ($argc !== 3 || !in_array($argv[1], ['linux', 'wine'], true)) {
    fwrite(STDERR, "usage: php FailureDiagnosisTest.php linux|wine FAILURE_LOGS\n");
    exit(2);
}
[, $client, $generator] = $argv;
$folder = sys_get_temp_dir() . '/orvex-failure-logs-' . bin2hex(random_bytes(8));
mkdir($folder, 0700);

if ($client === 'linux') {
    $files = [];
    $deciding = [];
    foreach (WRITTEN_ROWS as $name => [, $excerpt]) {
        $lines = explode("\n", $excerpt);
        $deciding[$name] = substr(current(preg_grep('/^> /', $lines)), 2);
        $files[$name] = $folder . '/written-' . count($files) . '.log';
        file_put_contents($files[$name], asSubmitted(preg_replace('/^> /', '', $lines)));
    }
    $verdicts = diagnose(array_values($files));
    foreach (WRITTEN_ROWS as $name => [$expected]) {
        checkRow("written from the note: $name", file_get_contents($files[$name]), $verdicts[$files[$name]] ?? null, $expected, $deciding[$name]);
    }
}

$made = [];
$status = makeLogs($generator, $client, $folder, $made);
if ($status === 77) {
    removeTree($folder);
    fwrite(STDERR, "the real rows need root and /dev/net/tun: skipped\n");
    exit($failures > 0 ? 1 : 77);
}
check($status === 0, "failure_logs $client ended with $status");

$rows = array_values(array_filter(REAL_ROWS, fn ($row) => $row[1] === $client));
$expectedCases = array_column($rows, 0);
check($made === $expectedCases, "failure_logs made " . implode(', ', $made) . "; the table has " . implode(', ', $expectedCases));
$files = array_map(fn ($case) => "$folder/$case.log", $made);
$verdicts = $files === [] ? [] : diagnose($files);
foreach ($rows as [$case, , $expected, $phrase]) {
    $file = "$folder/$case.log";
    $log = is_file($file) ? file_get_contents($file) : '';
    // Made by the program: its own lines open and close the log.
    check(str_starts_with($log, 'CLICK connect button with name=') && str_ends_with($log, "\r\nDisconnected\r\n"),
        "$case ($client): not the program's log\n$log");
    checkRow("$case ($client)", $log, $verdicts[$file] ?? null, $expected, $phrase);
}

removeTree($folder);
finish("failure diagnosis ($client)");
