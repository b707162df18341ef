<?php
// Checks the desk's diagnosis (server/desk/Diagnosis.php with the shipped
// diagnosis-rules.json): a table of short log excerpts, each with the
// verdict and the deciding line it must give; the order of a log's lines
// against the order of the rules; the console's line marks; a site's own
// rule file; Windows-1252 bytes shown as UTF-8; the facts read off a log
// beside its verdict (LogFacts); and the command line
// `php server/orvex-logs.php diagnose`.
// Run: php tests/server/DiagnosisTest.php (exit code 0: all passed).

require __DIR__ . '/ReceiverKit.php';
require __DIR__ . '/../../server/desk/autoload.php';

use Orvex\Desk\Diagnosis;
use Orvex\Desk\DiagnosisRules;
use Orvex\Desk\LogFacts;
use Orvex\Desk\LogText;

const START = [
    '2026-12-16 09:00:00 OpenVPN 2.6.12 [git:v2.6.12/038a94bae57a446c] Windows [SSL (OpenSSL)] [LZO] [LZ4] [PKCS11] [AEAD] [DCO] built on Jul 18 2024',
    '2026-12-16 09:00:00 Windows version 10.0 (Windows 10 or greater), amd64 executable',
    '2026-12-16 09:00:00 WARNING: this configuration may cache passwords in memory -- use the auth-nocache option to prevent this',
];
const CONNECTED = [
    '2026-12-16 09:00:02 TLS: Initial packet from [AF_INET]192.0.2.10:1194, sid=6d4a2c1e 0b1f5a3d',
    '2026-12-16 09:00:03 PUSH: Received control message: \'PUSH_REPLY,route 10.8.0.0 255.255.0.0,ping 10,ping-restart 60\'',
    '2026-12-16 09:00:04 Initialization Sequence Completed',
];
const CONNECTED_WITH_ERRORS = [
    '2026-12-16 09:00:04 ROUTE: route addition failed using service: The object already exists.   [status=5010 if_index=12]',
    '2026-12-16 09:00:04 Initialization Sequence Completed With Errors ( see https://community.openvpn.net/openvpn/wiki/ErrorsDuringInitialization )',
];
const USER_ENDED = [
    '2026-12-16 09:40:00 SIGTERM[hard,] received, process exiting',
];

// Rows written from the phrases of the desk's failure note (every note
// row at least once): [lines after START, verdict, the deciding line's
// text]. The excerpts were written by hand, not taken from a run.
$fromTheNote = [
    'wrong credentials' => [[
        '2026-12-16 09:00:03 AUTH: Received control message: AUTH_FAILED',
        '2026-12-16 09:00:03 SIGTERM[soft,auth-failure] received, process exiting',
    ], 'wrong-credentials', '2026-12-16 09:00:03 AUTH: Received control message: AUTH_FAILED'],
    'wrong credentials with a reason' => [[
        '2026-12-16 09:00:03 AUTH: Received control message: AUTH_FAILED,Account locked',
    ], 'wrong-credentials', '2026-12-16 09:00:03 AUTH: Received control message: AUTH_FAILED,Account locked'],
    'no shared cipher' => [[
        '2026-12-16 09:00:03 AUTH: Received control message: AUTH_FAILED,Data channel cipher negotiation failed (no shared cipher)',
    ], 'no-shared-cipher', '2026-12-16 09:00:03 AUTH: Received control message: AUTH_FAILED,Data channel cipher negotiation failed (no shared cipher)'],
    'challenge needed' => [[
        '2026-12-16 09:00:03 AUTH: Received control message: AUTH_FAILED,CRV1:R,E:Om01u7Fh4LrGBS7uh0SWmzwabUiGiW6l:Y3Ix:Please enter token PIN',
    ], 'challenge-needed', '2026-12-16 09:00:03 AUTH: Received control message: AUTH_FAILED,CRV1:R,E:Om01u7Fh4LrGBS7uh0SWmzwabUiGiW6l:Y3Ix:Please enter token PIN'],
    'server not answering' => [[
        '2026-12-16 09:01:00 TLS Error: TLS key negotiation failed to occur within 60 seconds (check your network connectivity)',
        '2026-12-16 09:01:00 TLS Error: TLS handshake failed',
    ], 'server-not-answering', '2026-12-16 09:01:00 TLS Error: TLS key negotiation failed to occur within 60 seconds (check your network connectivity)'],
    'server not answering, short hand-window' => [[
        '2026-12-16 09:00:05 TLS Error: TLS key negotiation failed to occur within 5 seconds (check your network connectivity)',
    ], 'server-not-answering', '2026-12-16 09:00:05 TLS Error: TLS key negotiation failed to occur within 5 seconds (check your network connectivity)'],
    'port closed, UDP' => [[
        '2026-12-16 09:00:01 read UDP: Unknown error (code=10054)',
    ], 'port-closed', '2026-12-16 09:00:01 read UDP: Unknown error (code=10054)'],
    'port closed, TCP' => [[
        '2026-12-16 09:00:01 TCP: connect to [AF_INET]192.0.2.10:443 failed: Unknown error',
        '2026-12-16 09:00:01 SIGUSR1[connection failed(soft),init_instance] received, process restarting',
    ], 'port-closed', '2026-12-16 09:00:01 TCP: connect to [AF_INET]192.0.2.10:443 failed: Unknown error'],
    'reset by server' => [[
        '2026-12-16 09:00:02 Connection reset, restarting [0]',
    ], 'reset-by-server', '2026-12-16 09:00:02 Connection reset, restarting [0]'],
    'name does not resolve' => [[
        '2026-12-16 09:00:01 RESOLVE: Cannot resolve host address: vpn.example.invalid:1194 (No such host is known.)',
    ], 'name-not-resolved', '2026-12-16 09:00:01 RESOLVE: Cannot resolve host address: vpn.example.invalid:1194 (No such host is known.)'],
    'certificate expired' => [[
        '2026-12-16 09:00:02 VERIFY ERROR: depth=0, error=certificate has expired: CN=vpn.example.com, serial=4660',
        '2026-12-16 09:00:02 OpenSSL: error:0A000086:SSL routines::certificate verify failed',
    ], 'certificate-dates', '2026-12-16 09:00:02 VERIFY ERROR: depth=0, error=certificate has expired: CN=vpn.example.com, serial=4660'],
    'certificate not yet valid' => [[
        '2026-12-16 09:00:02 VERIFY ERROR: depth=1, error=certificate is not yet valid: CN=Example CA',
    ], 'certificate-dates', '2026-12-16 09:00:02 VERIFY ERROR: depth=1, error=certificate is not yet valid: CN=Example CA'],
    'weak certificate' => [[
        '2026-12-16 09:00:00 OpenSSL: error:0A00018E:SSL routines::ca md too weak',
        '2026-12-16 09:00:00 Cannot load inline certificate file',
    ], 'weak-certificate', '2026-12-16 09:00:00 OpenSSL: error:0A00018E:SSL routines::ca md too weak'],
    'old server cipher' => [[
        '2026-12-16 09:00:03 OPTIONS ERROR: failed to negotiate cipher with server.  Add the server\'s cipher (\'BF-CBC\') to --data-ciphers (currently \'AES-256-GCM:AES-128-GCM:CHACHA20-POLY1305\') if you want to connect to this server.',
        '2026-12-16 09:00:03 ERROR: Failed to apply push options',
    ], 'old-server-cipher', '2026-12-16 09:00:03 OPTIONS ERROR: failed to negotiate cipher with server.  Add the server\'s cipher (\'BF-CBC\') to --data-ciphers (currently \'AES-256-GCM:AES-128-GCM:CHACHA20-POLY1305\') if you want to connect to this server.'],
    'TAP adapters in use' => [[
        '2026-12-16 09:00:03 All TAP-Windows adapters on this system are currently in use.',
    ], 'adapter-unavailable', '2026-12-16 09:00:03 All TAP-Windows adapters on this system are currently in use.'],
    'DCO adapters in use' => [[
        '2026-12-16 09:00:03 All ovpn-dco adapters on this system are currently in use or disabled.',
    ], 'adapter-unavailable', '2026-12-16 09:00:03 All ovpn-dco adapters on this system are currently in use or disabled.'],
    'no TAP adapter' => [[
        '2026-12-16 09:00:03 There are no TAP-Windows adapters on this system.  You should be able to create a TAP-Windows adapter by going to Start -> All Programs -> TAP-Windows -> Utilities -> Add a new TAP-Windows virtual ethernet adapter.',
    ], 'adapter-unavailable', '2026-12-16 09:00:03 There are no TAP-Windows adapters on this system.  You should be able to create a TAP-Windows adapter by going to Start -> All Programs -> TAP-Windows -> Utilities -> Add a new TAP-Windows virtual ethernet adapter.'],
    'no wintun adapter' => [[
        '2026-12-16 09:00:03 Failed to open wintun adapter',
    ], 'adapter-unavailable', '2026-12-16 09:00:03 Failed to open wintun adapter'],
    'ARP flush refused' => [[
        '2026-12-16 09:00:04 FlushIpNetTable failed on interface [12] {6E4A1C2D-0B1F-4A3D-9C8E-7F6A5B4C3D2E} (status=5) : Access is denied.',
    ], 'network-change-denied', '2026-12-16 09:00:04 FlushIpNetTable failed on interface [12] {6E4A1C2D-0B1F-4A3D-9C8E-7F6A5B4C3D2E} (status=5) : Access is denied.'],
    'DNS blocking refused' => [[
        '2026-12-16 09:00:04 Blocking DNS failed!',
    ], 'network-change-denied', '2026-12-16 09:00:04 Blocking DNS failed!'],
    'route add refused' => [[
        '2026-12-16 09:00:04 ERROR: Windows route add command failed [adaptive]: returned error code 1 (Access is denied.)',
    ], 'network-change-denied', '2026-12-16 09:00:04 ERROR: Windows route add command failed [adaptive]: returned error code 1 (Access is denied.)'],
    'connected with errors' => [[
        ...CONNECTED_WITH_ERRORS,
    ], 'connected-broken-routes', '2026-12-16 09:00:04 ROUTE: route addition failed using service: The object already exists.   [status=5010 if_index=12]'],
    'routes not added' => [[
        '2026-12-16 09:00:04 ERROR: Some routes were not successfully added. The connection may not function correctly',
    ], 'connected-broken-routes', '2026-12-16 09:00:04 ERROR: Some routes were not successfully added. The connection may not function correctly'],
    'keepalive lost' => [[
        ...CONNECTED,
        '2026-12-16 09:20:00 [vpn.example.com] Inactivity timeout (--ping-restart), restarting',
        '2026-12-16 09:20:00 SIGUSR1[soft,ping-restart] received, process restarting',
    ], 'keepalive-lost', '2026-12-16 09:20:00 [vpn.example.com] Inactivity timeout (--ping-restart), restarting'],
    'compression mismatch' => [[
        ...CONNECTED,
        '2026-12-16 09:00:05 Bad compression stub decompression header byte: 42',
    ], 'compression-mismatch', '2026-12-16 09:00:05 Bad compression stub decompression header byte: 42'],
    'unknown option' => [[
        '2026-12-16 09:00:00 Options error: Unrecognized option or missing or extra parameter(s) in C:\\Users\\alice\\OrvexGUI\\config\\office.ovpn:12: block-outside-dnz (2.6.12)',
    ], 'configuration-error', '2026-12-16 09:00:00 Options error: Unrecognized option or missing or extra parameter(s) in C:\\Users\\alice\\OrvexGUI\\config\\office.ovpn:12: block-outside-dnz (2.6.12)'],
    'no configuration file' => [[
        '2026-12-16 09:00:00 Error opening configuration file: office.ovpn',
    ], 'configuration-error', '2026-12-16 09:00:00 Error opening configuration file: office.ovpn'],
    'connected, ended by the user' => [[...CONNECTED, ...USER_ENDED], 'connected',
        '2026-12-16 09:00:04 Initialization Sequence Completed'],
    'connected, still running' => [CONNECTED, 'connected', '2026-12-16 09:00:04 Initialization Sequence Completed'],
];

// How the lines of one log decide, whatever rules they match.
$ordering = [
    'the earliest decisive failure wins over a later one' => [[
        '2026-12-16 09:00:03 AUTH: Received control message: AUTH_FAILED',
        '2026-12-16 09:01:00 TLS Error: TLS key negotiation failed to occur within 60 seconds (check your network connectivity)',
    ], 'wrong-credentials', 4],
    'a consequence before the cause decides nothing' => [[
        '2026-12-16 09:00:02 OpenSSL: error:0A000086:SSL routines::certificate verify failed',
        '2026-12-16 09:00:02 TLS Error: TLS handshake failed',
        '2026-12-16 09:00:03 Connection reset, restarting [0]',
    ], 'reset-by-server', 6],
    'a harmless warning alone is unknown' => [[], 'unknown', null],
    'a failure after connecting wins over connected' => [[...CONNECTED,
        '2026-12-16 09:20:00 Inactivity timeout (--ping-restart), restarting', ...CONNECTED, ...USER_ENDED],
        'keepalive-lost', 7],
    'connected with errors is not connected' => [[...CONNECTED_WITH_ERRORS, ...USER_ENDED],
        'connected-broken-routes', 4],
    'nothing known is unknown' => [[
        '2026-12-16 09:00:01 UDPv4 link remote: [AF_INET]192.0.2.10:1194',
        '2026-12-16 09:00:30 Error: something this desk has never seen',
        '2026-12-16 09:00:31 SIGTERM[hard,] received, process exiting',
    ], 'unknown', null],
];

$rules = DiagnosisRules::fromFiles([DiagnosisRules::SHIPPED]);
$seen = [];
foreach ($fromTheNote as $name => [$lines, $verdict, $deciding]) {
    $all = [...START, ...$lines];
    $got = Diagnosis::diagnose($all, $rules);
    check($got['verdict'] === $verdict, "note row \"$name\": verdict {$got['verdict']}, wanted $verdict");
    check($got['text'] === $deciding, "note row \"$name\": decided by " . var_export($got['text'], true));
    check($got['line'] !== null && $all[$got['line'] - 1] === $got['text'], "note row \"$name\": line {$got['line']} is not its text");
    check($got['title'] !== '' && $got['meaning'] !== '' && $got['advice'] !== '', "note row \"$name\": no title, meaning or advice");
    $seen[$verdict] = true;
}
$everyVerdict = ['wrong-credentials', 'no-shared-cipher', 'challenge-needed', 'server-not-answering', 'port-closed',
    'reset-by-server', 'name-not-resolved', 'certificate-dates', 'weak-certificate', 'old-server-cipher',
    'adapter-unavailable', 'network-change-denied', 'connected-broken-routes', 'keepalive-lost', 'compression-mismatch',
    'configuration-error', 'connected'];
check(array_diff($everyVerdict, array_keys($seen)) === [], 'verdicts without a row: ' . implode(' ', array_diff($everyVerdict, array_keys($seen))));
foreach ($ordering as $name => [$lines, $verdict, $line]) {
    $got = Diagnosis::diagnose([...START, ...$lines], $rules);
    check($got['verdict'] === $verdict && $got['line'] === $line,
        "$name: {$got['verdict']} at line " . var_export($got['line'], true) . ", wanted $verdict at " . var_export($line, true));
}
check(Diagnosis::diagnose([], $rules)['verdict'] === 'unknown', 'an empty log is not unknown');

// ---- The console's marks. ----
$marked = [
    START[2] => null,
    '2026-12-16 09:00:03 AUTH: Received control message: AUTH_FAILED' => 'error',
    '2026-12-16 09:01:00 TLS Error: TLS handshake failed' => 'error',
    '2026-12-16 09:00:04 Initialization Sequence Completed' => null,
    '2026-12-16 09:00:00 WARNING: --ns-cert-type is DEPRECATED.  Use --remote-cert-tls instead.' => 'warning',
    '2026-12-16 09:00:30 Error: something this desk has never seen' => 'error',
    '2026-12-16 09:00:01 UDPv4 link remote: [AF_INET]192.0.2.10:1194' => null,
];
$marks = Diagnosis::lineMarks(array_keys($marked), $rules);
foreach (array_keys($marked) as $i => $line) {
    check($marks[$i] === $marked[$line], "mark of \"$line\": " . var_export($marks[$i], true));
}

// ---- A site's own rules come first. ----
$root = sys_get_temp_dir() . '/orvex-diagnosis-' . bin2hex(random_bytes(6));
mkdir($root, 0700);
$siteRules = "$root/site-rules.json";
file_put_contents($siteRules, json_encode([[
    'verdict' => 'configuration-error', 'match' => 'AUTH_FAILED,Account locked', 'title' => 'Locked by the directory',
    'meaning' => 'Five wrong passwords lock the account for an hour.', 'advice' => 'Unlock it in the directory.',
    'decisive' => true,
], [
    'verdict' => 'port-closed', 'regex' => '/proxy refused the connection/', 'title' => 'Proxy refused',
    'meaning' => 'The site\'s proxy refused.', 'advice' => 'Ask the network team.', 'decisive' => true,
]]));
putenv("ORVEX_DESK_RULES=$siteRules");
$site = Diagnosis::diagnose([...START, ...$fromTheNote['wrong credentials with a reason'][0]]);
check($site['verdict'] === 'configuration-error' && $site['title'] === 'Locked by the directory',
    "the site's rule did not come first: {$site['verdict']} {$site['title']}");
$plain = Diagnosis::diagnose([...START, ...$fromTheNote['wrong credentials'][0]]);
check($plain['verdict'] === 'wrong-credentials', "the shipped rules after the site's: {$plain['verdict']}");
check(Diagnosis::diagnose(['2026-12-16 09:00:01 proxy refused the connection'])['title'] === 'Proxy refused',
    'a site regex rule');
// A rules file that cannot be used is an error that names it.
$broken = [
    'not JSON' => '{"rules": [',
    'no match nor regex' => '[{"verdict":"x","title":"t","meaning":"m","advice":"a","decisive":true}]',
    'both match and regex' => '[{"verdict":"x","match":"a","regex":"/a/","title":"t","meaning":"m","advice":"a","decisive":true}]',
    'a regex PCRE refuses' => '[{"verdict":"x","regex":"/(/","title":"t","meaning":"m","advice":"a","decisive":true}]',
    'decisive not a boolean' => '[{"verdict":"x","match":"a","title":"t","meaning":"m","advice":"a","decisive":"yes"}]',
    'no advice' => '[{"verdict":"x","match":"a","title":"t","meaning":"m","decisive":true}]',
];
foreach ($broken as $name => $json) {
    file_put_contents($siteRules, $json);
    try {
        DiagnosisRules::fromFiles([$siteRules]);
        check(false, "rules file with $name was taken");
    } catch (\RuntimeException $e) {
        check(str_contains($e->getMessage(), $siteRules), "rules file with $name: the error does not name it: {$e->getMessage()}");
    }
}
putenv('ORVEX_DESK_RULES');

// ---- The facts: version line, when it connected, the last state. ----
$facts = [
    'nothing' => [[], [0, null, false, null, 'started']],
    'started only' => [[START[0]], [1, START[0], false, null, 'started']],
    'resolving' => [[START[0], '2026-12-16 09:00:01 RESOLVE: Cannot resolve host address: vpn.example.invalid:1194 (No such host is known.)'],
        [2, START[0], false, null, 'resolving']],
    'connected, then ended' => [[...START, ...CONNECTED, ...USER_ENDED], [7, START[0], true, '2026-12-16 09:00:04', 'exiting']],
    'connected with errors' => [[...START, ...CONNECTED_WITH_ERRORS], [5, START[0], true, '2026-12-16 09:00:04', 'connected']],
    'connected without time stamps' => [['OpenVPN 2.6.3 x86_64-pc-linux-gnu [SSL (OpenSSL)]', 'Initialization Sequence Completed',
        '[vpn.example.com] Inactivity timeout (--ping-restart), restarting'],
        [3, 'OpenVPN 2.6.3 x86_64-pc-linux-gnu [SSL (OpenSSL)]', true, null, 'restarting']],
    'restarting after a refused port' => [[...START, '2026-12-16 09:00:01 TCP: connect to [AF_INET]192.0.2.10:443 failed: Unknown error',
        '2026-12-16 09:00:01 SIGUSR1[connection failed(soft),init_instance] received, process restarting'],
        [5, START[0], false, null, 'restarting']],
];
foreach ($facts as $name => [$lines, $wanted]) {
    $got = array_values(LogFacts::of($lines));
    check($got === $wanted, "facts of \"$name\": " . json_encode($got) . ', wanted ' . json_encode($wanted));
}

// ---- Windows-1252 in, UTF-8 out; and the command line. ----
$bytes = "2026-12-16 09:00:00 OpenVPN 2.6.12\r\n2026-12-16 09:00:03 RESOLVE: Cannot resolve host address: vpn.caf\xE9.example:1194 (No such host is known.)\r\n"
    . "\x80\x81\x8D\x8F\x90\x9D\x9F\xA0\xFF\n";
check(LogText::lines(LogText::fromWindows1252($bytes))[2] === "\u{20AC}\u{81}\u{8D}\u{8F}\u{90}\u{9D}\u{178}\u{A0}\u{FF}",
    'the Windows-1252 table: ' . bin2hex(LogText::lines(LogText::fromWindows1252($bytes))[2]));
file_put_contents("$root/resolve.log.gz", gzencode($bytes));
file_put_contents("$root/connected.log", implode("\r\n", [...START, ...CONNECTED]) . "\r\n");
exec(implode(' ', array_map('escapeshellarg', [PHP_BINARY, __DIR__ . '/../../server/orvex-logs.php', 'diagnose',
    "$root/resolve.log.gz", "$root/connected.log"])) . ' 2>&1', $out, $code);
check($code === 0 && count($out) === 2, "diagnose: exit code $code: " . implode("\n", $out));
$first = json_decode($out[0] ?? '', true);
check(($first['verdict'] ?? null) === 'name-not-resolved' && ($first['line'] ?? null) === 2
    && str_contains($first['text'] ?? '', "vpn.caf\u{E9}.example"), 'diagnose of the .gz: ' . ($out[0] ?? ''));
check((json_decode($out[1] ?? '', true)['verdict'] ?? null) === 'connected', 'diagnose of the text log: ' . ($out[1] ?? ''));
$out = [];
exec(escapeshellarg(PHP_BINARY) . ' ' . escapeshellarg(__DIR__ . '/../../server/orvex-logs.php') . ' diagnose '
    . escapeshellarg("$root/none.log.gz") . ' 2>&1', $out, $code);
check($code === 1 && str_contains(implode("\n", $out), "$root/none.log.gz"), "diagnose of a missing file: exit code $code");
removeTree($root);
finish('the desk\'s diagnosis');
