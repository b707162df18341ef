<?php
// A stored log as text: the receiver keeps the bytes the PC sent (its
// 8-bit code page, Windows-1252 in Western Europe and the Americas); the
// desk reads them as Windows-1252 and shows UTF-8.

namespace Orvex\Desk;

final class LogText
{
    // The receiver's own limit on a log's inflated size
    // (ORVEX_LOG_MAX_INFLATED_BYTES), so that reading a stored log costs
    // no more than checking it did.
    public static function receiverLimit(): int
    {
        $value = getenv('ORVEX_LOG_MAX_INFLATED_BYTES');
        return is_string($value) && ctype_digit($value) ? (int) $value : 256 * 1024 * 1024;
    }

    // The inflated bytes of a stored .log.gz, at most $maxBytes of them
    // (the rest is left unread). Throws when the file cannot be read or is
    // not gzip.
    public static function readGzip(string $path, ?int $maxBytes = null): string
    {
        $maxBytes ??= self::receiverLimit();
        $file = @fopen($path, 'rb');
        if ($file === false) {
            throw new \RuntimeException("cannot open $path");
        }
        try {
            $inflate = inflate_init(ZLIB_ENCODING_GZIP);
            $text = '';
            while (strlen($text) < $maxBytes && ($chunk = fread($file, 65536)) !== false && $chunk !== '') {
                $out = @inflate_add($inflate, $chunk, ZLIB_SYNC_FLUSH);
                if ($out === false) {
                    throw new \RuntimeException("$path is not a gzip member");
                }
                $text .= $out;
                if (inflate_get_status($inflate) === ZLIB_STREAM_END) {
                    break;
                }
            }
            return substr($text, 0, $maxBytes);
        } finally {
            fclose($file);
        }
    }

    // A log file a desk hands over: a .log.gz as stored, or a plain text
    // log (kept as it is when it is UTF-8 already, else read as
    // Windows-1252). Gives UTF-8 text.
    public static function readAnyFile(string $path): string
    {
        $head = (string) @file_get_contents($path, false, null, 0, 2);
        if ($head === "\x1f\x8b") {
            return self::fromWindows1252(self::readGzip($path));
        }
        $bytes = @file_get_contents($path, false, null, 0, self::receiverLimit());
        if ($bytes === false) {
            throw new \RuntimeException("cannot read $path");
        }
        return preg_match('//u', $bytes) === 1 ? $bytes : self::fromWindows1252($bytes);
    }

    // Windows-1252 to UTF-8 as the WHATWG encoding table maps it: every
    // byte has a character, the five bytes Windows leaves undefined (0x81,
    // 0x8D, 0x8F, 0x90, 0x9D) the C1 control of the same number.
    public static function fromWindows1252(string $bytes): string
    {
        if (preg_match('/[\x80-\xFF]/', $bytes) !== 1) {
            return $bytes;
        }
        static $table = null;
        if ($table === null) {
            $high = [0x20AC, 0x81, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
                0x0152, 0x8D, 0x017D, 0x8F, 0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC,
                0x2122, 0x0161, 0x203A, 0x0153, 0x9D, 0x017E, 0x0178];
            $table = [];
            for ($byte = 0x80; $byte <= 0xFF; $byte++) {
                $table[chr($byte)] = self::utf8($byte < 0xA0 ? $high[$byte - 0x80] : $byte);
            }
        }
        return strtr($bytes, $table);
    }

    // The text's lines without their line ends (CR LF, LF or CR); a last
    // line end adds no empty line.
    public static function lines(string $text): array
    {
        if ($text === '') {
            return [];
        }
        $lines = preg_split('/\r\n|\n|\r/', $text);
        if (end($lines) === '') {
            array_pop($lines);
        }
        return $lines;
    }

    private static function utf8(int $codePoint): string
    {
        return $codePoint < 0x80 ? chr($codePoint)
            : ($codePoint < 0x800 ? chr(0xC0 | $codePoint >> 6) . chr(0x80 | $codePoint & 0x3F)
            : chr(0xE0 | $codePoint >> 12) . chr(0x80 | $codePoint >> 6 & 0x3F) . chr(0x80 | $codePoint & 0x3F));
    }
}
