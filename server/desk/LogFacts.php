<?php
// What a desk reads off a log before the diagnosis: how long it is,
// which OpenVPN wrote it, whether and when the tunnel came up, and how
// far the last attempt got.

namespace Orvex\Desk;

final class LogFacts
{
    private const CONNECTED = 'Initialization Sequence Completed';
    // OpenVPN's lines that show each state, tried in this order on each
    // line; the last line that shows one gives the state reached.
    private const STATES = [
        'exiting' => '/process exiting|Exiting due to fatal error|SIGTERM\[|>STATE:\d+,EXITING/',
        'restarting' => '/process restarting|Restart pause|, restarting\b|SIGUSR1\[|SIGHUP\[|>STATE:\d+,RECONNECTING/',
        'connected' => '/Initialization Sequence Completed|>STATE:\d+,CONNECTED/',
        'authenticating' => '/PUSH_REQUEST|AUTH: Received control message|PUSH: Received control message|>STATE:\d+,(AUTH|GET_CONFIG|ASSIGN_IP|ADD_ROUTES)/',
        'tls' => '/TLS: Initial packet from|VERIFY (OK|ERROR)|Control Channel: |TLS Error|TLS key negotiation|>STATE:\d+,WAIT/',
        'connecting' => '/link remote:|TCP: connect to|Attempting to establish TCP connection|TCP connection established|read UDP|>STATE:\d+,(CONNECTING|TCP_CONNECT)/',
        'resolving' => '/RESOLVE:|>STATE:\d+,RESOLVE/',
        'started' => '/OpenVPN 2\.\d/',
    ];

    // lines, openvpn_version (the version line as printed, or null),
    // connected (bool: the tunnel came up, with errors or without),
    // connected_at (that line's own time stamp, or null), last_state.
    public static function of(array $lines): array
    {
        $version = null;
        $connectedAt = null;
        $connected = false;
        $state = 'started';
        foreach ($lines as $line) {
            if ($version === null && preg_match('/\bOpenVPN 2\.\d+\S* /', $line) === 1) {
                $version = $line;
            }
            $at = strpos($line, self::CONNECTED);
            if (!$connected && $at !== false) {
                $connected = true;
                $stamp = trim(substr($line, 0, $at));
                $connectedAt = $stamp === '' ? null : $stamp;
            }
            foreach (self::STATES as $name => $pattern) {
                if (preg_match($pattern, $line) === 1) {
                    $state = $name;
                    break;
                }
            }
        }
        return ['lines' => count($lines), 'openvpn_version' => $version, 'connected' => $connected,
            'connected_at' => $connectedAt, 'last_state' => $state];
    }
}
