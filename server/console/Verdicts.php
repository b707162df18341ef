<?php
// The diagnosis's verdicts as the console names and colours them. A site's
// own rules may bring other ids: they are listed and filtered like these,
// under their id, and share one colour.

declare(strict_types=1);

namespace Orvex\Console;

final class Verdicts
{
    // Id => short name for the filter's choices and the chart's legend, in
    // the order of a connection's way from start to connected.
    public const NAMES = [
        'configuration-error' => 'Configuration error',
        'adapter-unavailable' => 'Adapter unavailable',
        'network-change-denied' => 'Network change denied',
        'name-not-resolved' => 'Name not resolved',
        'server-not-answering' => 'Server not answering',
        'port-closed' => 'Port closed',
        'reset-by-server' => 'Reset by the server',
        'certificate-dates' => 'Certificate dates',
        'weak-certificate' => 'Weak certificate',
        'old-server-cipher' => 'Old server cipher',
        'no-shared-cipher' => 'No shared cipher',
        'wrong-credentials' => 'Wrong credentials',
        'challenge-needed' => 'Challenge needed',
        'compression-mismatch' => 'Compression mismatch',
        'keepalive-lost' => 'Keepalive lost',
        'connected-broken-routes' => 'Connected, routes broken',
        'connected' => 'Connected',
        'unknown' => 'Unknown',
    ];

    public static function name(string $id): string
    {
        return self::NAMES[$id] ?? $id;
    }

    // The class that colours a verdict (console.css); ids are checked
    // here so that nothing else reaches a class attribute.
    public static function cssClass(string $id): string
    {
        return isset(self::NAMES[$id]) ? "v-$id" : 'v-other';
    }
}
